/*
 * Moves an anchored position, with the reset and the skip writing its two ends directly.
 */
#include "ui/animation/simple/MoveAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

void MoveAnimation::ResetAnimation() {
    Target().SetAnchoredPosition(from);
}

void MoveAnimation::SkipAnimationToEnd() {
    Target().SetAnchoredPosition(to);
}

// The tween receives only the end point, so `from` depends on the reset.
engine::Tween MoveAnimation::GetTween() {
    return engine::UiTweens::AnchorPos(Target(), to, Duration());
}

}  // namespace ui
