// The template of the UI root used by the sample and the tests: a canvas with a 1080 x 2400
// canvas scaler, a canvas group, a raycaster and a foreground particle parent, a background
// particle parent on a canvas below it, the UI camera (culling everything) and two fades of the
// canvas group (out: 1 -> 0, in: 0 -> 1).
#pragma once

#include <memory>

#include "engine/assets/GameObjectTemplate.h"

namespace ui {

class UIRootTemplate {
public:
    static constexpr float FADE_SECONDS = 0.25f;

    static std::shared_ptr<engine::GameObjectTemplate> Create();
};

}  // namespace ui
