// Pulses a rectangle's scale to `scale` and back: two Yoyo loops of its own, which an authored
// loop setting replaces. The reset puts the scale at 1 without rewinding anything.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/UITweenComponentAnimation.h"

namespace ui {

class RectScalePulseAnimation : public UITweenComponentAnimation<engine::RectTransform> {
    ENGINE_TYPE_NAME(RectScalePulseAnimation)

public:
    float scale = 1.3f;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
