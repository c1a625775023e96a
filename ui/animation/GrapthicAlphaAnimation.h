// Tweens a graphic's alpha to `to`; red, green and blue stay as they are.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/Graphic.h"
#include "ui/animation/UITweenComponentPropertyAnimation.h"

namespace ui {

class GrapthicAlphaAnimation : public UITweenComponentPropertyAnimation<engine::Graphic, float> {
    ENGINE_TYPE_NAME(GrapthicAlphaAnimation)

public:
    void SkipAnimationToEnd() override;

protected:
    engine::Tween GetTween() override;
    float PropertyValue() override;
    void SetPropertyValue(const float& value) override;
};

}  // namespace ui
