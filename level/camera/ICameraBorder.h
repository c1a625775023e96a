// Whether a world rectangle shows in the main camera's view above the banner strip, for the
// boosters that pick pets in view.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Bounds.h"

namespace level {

class ICameraBorder {
    ENGINE_TYPE_NAME(ICameraBorder)
public:
    virtual ~ICameraBorder() = default;
    // `full`: all four corners (z ignored) in the usable view; otherwise at least one.
    virtual bool IsInCameraView(const engine::Bounds& bounds, bool full) = 0;
};

}  // namespace level
