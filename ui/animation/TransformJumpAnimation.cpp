/*
 * Makes a transform jump in the chosen space and gives the base access to its position.
 */
#include "ui/animation/TransformJumpAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

engine::Tween TransformJumpAnimation::GetTween() {
    return positionType == PositionType::World
               ? engine::TransformTweens::Jump(Target(), To(), jumpPower, jumpsCount, Duration(), false)
               : engine::TransformTweens::JumpLocal(Target(), To(), jumpPower, jumpsCount, Duration(), false);
}

engine::Vector3 TransformJumpAnimation::PropertyValue() {
    // Uses the same positionType as GetTween; reading local coordinates for a world jump would mix
    // two spaces under a moved parent.
    return ReadPosition(Target(), positionType);
}

void TransformJumpAnimation::SetPropertyValue(const engine::Vector3& value) {
    WritePosition(Target(), positionType, value);
}

}  // namespace ui
