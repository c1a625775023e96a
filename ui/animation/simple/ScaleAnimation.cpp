/*
 * Scales a rectangle to `to`, with the reset and the skip writing the two ends directly.
 */
#include "ui/animation/simple/ScaleAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

void ScaleAnimation::ResetAnimation() {
    Target().GetTransform().SetLocalScale(from);
}

void ScaleAnimation::SkipAnimationToEnd() {
    Target().GetTransform().SetLocalScale(to);
}

// A play without a reset starts from the current scale, not `from`.
engine::Tween ScaleAnimation::GetTween() {
    return engine::TransformTweens::ScaleLocal(Target().GetTransform(), to, Duration());
}

}  // namespace ui
