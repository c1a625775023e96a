// Shakes a rectangle's scale, fading out, back to the start scale; the reset sets scale 1.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class ShakeAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(ShakeAnimation)

public:
    float strength = 1.0f;
    int vibrato = 10;
    float randomness = 90.0f;
    engine::ShakeRandomnessMode randomnessMode = engine::ShakeRandomnessMode::Full;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
