// Pulses a rectangle's scale to `scale` and back (two Yoyo loops); the reset sets scale 1.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class PulseAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(PulseAnimation)

public:
    float scale = 1.3f;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
