/*
 * Fades, reads and writes the alpha of one target, with the end value and duration taken from the
 * base class.
 */
#include "ui/animation/CanvasGroupAlphaAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

engine::Tween CanvasGroupAlphaAnimation::GetTween() {
    return engine::UiTweens::Fade(Target(), To(), Duration());
}

float CanvasGroupAlphaAnimation::PropertyValue() {
    return Target().Alpha();
}

void CanvasGroupAlphaAnimation::SetPropertyValue(const float& value) {
    Target().SetAlpha(value);
}

}  // namespace ui
