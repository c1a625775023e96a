/*
 * Moves a transform in a straight choice between local and world space, with positionType deciding
 * for the tween, the read and the write.
 */
#include "ui/animation/TransformMoveAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

engine::Tween TransformMoveAnimation::GetTween() {
    return positionType == PositionType::World
               ? engine::TransformTweens::Move(Target(), To(), Duration())
               : engine::TransformTweens::MoveLocal(Target(), To(), Duration());
}

engine::Vector3 TransformMoveAnimation::PropertyValue() {
    return ReadPosition(Target(), positionType);
}

void TransformMoveAnimation::SetPropertyValue(const engine::Vector3& value) {
    // Must stay in the space GetTween uses, or a written start would be misplaced.
    WritePosition(Target(), positionType, value);
}

}  // namespace ui
