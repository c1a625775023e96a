/*
 * Scales a rectangle up and back with one looping tween.
 */
#include "ui/animation/RectScalePulseAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

void RectScalePulseAnimation::ResetAnimation() {
    Target().GetTransform().SetLocalScale(engine::Vector3::One());
}

engine::Tween RectScalePulseAnimation::GetTween() {
    // The second Yoyo loop is the way back: from 1 the scale goes to 1.3 and returns to 1.
    return engine::TransformTweens::ScaleLocal(Target().GetTransform(), scale, Duration())
        .SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace ui
