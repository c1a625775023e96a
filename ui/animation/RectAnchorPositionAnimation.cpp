/*
 * Moves a rectangle to a fixed anchored position, by tween or at once.
 */
#include "ui/animation/RectAnchorPositionAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

void RectAnchorPositionAnimation::SkipAnimationToEnd() {
    // A skip writes the end value directly, so it needs no tween to have been built.
    SetPropertyValue(To());
}

engine::Tween RectAnchorPositionAnimation::GetTween() {
    return engine::UiTweens::AnchorPos(Target(), To(), Duration());
}

engine::Vector2 RectAnchorPositionAnimation::PropertyValue() {
    return Target().AnchoredPosition();
}

void RectAnchorPositionAnimation::SetPropertyValue(const engine::Vector2& value) {
    Target().SetAnchoredPosition(value);
}

}  // namespace ui
