// Scales a rectangle along `scaleCurve` (times its scale when the tween is built). The tween's
// target is the rectangle, so the reset rewinds every live tween of that rectangle, delay included.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class PulseAlongCurveAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(PulseAlongCurveAnimation)

public:
    engine::AnimationCurve scaleCurve;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
