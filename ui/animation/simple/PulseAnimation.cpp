/*
 * Pulses a rectangle's scale with a single tween played forwards and then backwards.
 */
#include "ui/animation/simple/PulseAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

void PulseAnimation::ResetAnimation() {
    Target().GetTransform().SetLocalScale(engine::Vector3::One());
}

engine::Tween PulseAnimation::GetTween() {
    // From scale 1 with the default 1.3, it goes 1 to 1.3 and back to 1.
    return engine::TransformTweens::ScaleLocal(Target().GetTransform(), scale, Duration())
        .SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace ui
