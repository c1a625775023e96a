/*
 * Starts a jump tween towards another element's position.
 */
#include "ui/animation/jump/JumpAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui::jump {

// SetTo and SetAnimationTarget must both have supplied live objects before this runs.
void JumpAnimation::StartAnimation() {
    engine::TransformTweens::Jump(animationTarget_->GetTransform(), to_->GetTransform().Position(),
                                  JUMP_POWER, JUMP_COUNT, DURATION, false);
}

}  // namespace ui::jump
