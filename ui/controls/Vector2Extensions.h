// Screen-space movements measured in the units of the 1080 x 2400 reference screen, so a tap is
// told from a drag alike on every screen size.
#pragma once

#include "engine/core/Vector2.h"

namespace ui {

class Vector2Extensions {
public:
    static constexpr engine::Vector2 targetResolution{1080.0f, 2400.0f};

    // Length of (v.x * 1080 / screen width, v.y * 2400 / screen height).
    static float TargetMagnitude(engine::Vector2 v);
};

}  // namespace ui
