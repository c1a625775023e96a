// Fades a canvas group's alpha to `to`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/UITweenComponentPropertyAnimation.h"

namespace ui {

// Gives the property animation base its three alpha-specific steps: building the fade, reading the
// current value and setting it directly. Target and timing come from the base.
class CanvasGroupAlphaAnimation : public UITweenComponentPropertyAnimation<engine::CanvasGroup, float> {
    ENGINE_TYPE_NAME(CanvasGroupAlphaAnimation)

protected:
    engine::Tween GetTween() override;
    float PropertyValue() override;
    void SetPropertyValue(const float& value) override;
};

}  // namespace ui
