/*
 * Pulses a rectangle's scale along an authored curve.
 */
#include "ui/animation/simple/PulseAlongCurveAnimation.h"

#include "engine/tween/TweenManager.h"
#include "ui/animation/TweenExtensions.h"

namespace ui {

void PulseAlongCurveAnimation::ResetAnimation() {
    engine::TweenManager::RewindTarget(&Target(), true);
}

engine::Tween PulseAlongCurveAnimation::GetTween() {
    engine::RectTransform& rect = Target();
    // A curve without keys gives no scale to follow, so the build throws.
    if (scaleCurve.Length() == 0) {
        FailMissing("the scale curve");
    }
    // The reset searches by target, so this must be the same rectangle that RewindTarget gets.
    return TweenExtensions::DOPulseAlongCurve(rect.GetTransform(), Duration(), scaleCurve).SetTarget(&rect);
}

}  // namespace ui
