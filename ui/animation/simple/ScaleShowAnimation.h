// Shows a rectangle by growing it from `startScale` to 1. The reset hides the target's object, and
// the tween shows it again when it starts, after its delay: with the reset on, a play keeps the
// target hidden through the play's first frame and the delay.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class ScaleShowAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(ScaleShowAnimation)

public:
    float startScale = 0.0f;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
