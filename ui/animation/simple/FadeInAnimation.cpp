/*
 * Fades a canvas group in between fixed alphas, with no authored values.
 */
#include "ui/animation/simple/FadeInAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

void FadeInAnimation::ResetAnimation() {
    Target().SetAlpha(0.0f);
}

// Must match the end value in GetTween, so that skipping and playing finish alike.
void FadeInAnimation::SkipAnimationToEnd() {
    Target().SetAlpha(1.0f);
}

engine::Tween FadeInAnimation::GetTween() {
    return engine::UiTweens::Fade(Target(), 1.0f, Duration());
}

}  // namespace ui
