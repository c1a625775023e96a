/*
 * Builds a scale shake from the authored strength, vibrato and randomness; the reset puts scale 1
 * in place for it to start from.
 */
#include "ui/animation/simple/ShakeAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

void ShakeAnimation::ResetAnimation() {
    Target().GetTransform().SetLocalScale(engine::Vector3::One());
}

engine::Tween ShakeAnimation::GetTween() {
    return engine::TransformTweens::ShakeScale(Target().GetTransform(), Duration(), strength, vibrato,
                                               randomness, true, randomnessMode);
}

}  // namespace ui
