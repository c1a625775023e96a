/*
 * Rotates a rectangle, starting over from the same angles on each loop.
 */
#include "ui/animation/simple/RotateAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

void RotateAnimation::ResetAnimation() {
    Target().GetTransform().SetEulerAngles(from);
}

engine::Tween RotateAnimation::GetTween() {
    // The count is passed on unchanged, not doubled as in BouncingAnimation, since a Restart loop
    // has no way back.
    return engine::TransformTweens::Rotate(Target().GetTransform(), to, Duration(), rotateMode)
        .SetLoops(cyclesNumber, engine::LoopType::Restart);
}

}  // namespace ui
