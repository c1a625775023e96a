/*
 * Fades a graphic through the alpha of its colour, by tween or by direct write.
 */
#include "ui/animation/GrapthicAlphaAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

void GrapthicAlphaAnimation::SkipAnimationToEnd() {
    SetPropertyValue(To());
}

engine::Tween GrapthicAlphaAnimation::GetTween() {
    return engine::UiTweens::Fade(Target(), To(), Duration());
}

float GrapthicAlphaAnimation::PropertyValue() {
    return Target().GetColor().a;
}

void GrapthicAlphaAnimation::SetPropertyValue(const float& value) {
    // The current colour is read first so that only alpha changes: (1, 0.5, 0, 1) with value 0.2
    // becomes (1, 0.5, 0, 0.2).
    engine::Color color = Target().GetColor();
    color.a = value;
    Target().SetColor(color);
}

}  // namespace ui
