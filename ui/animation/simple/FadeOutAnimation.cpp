/*
 * Fades a canvas group out, with start and end swapped against FadeInAnimation.
 */
#include "ui/animation/simple/FadeOutAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

void FadeOutAnimation::ResetAnimation() {
    Target().SetAlpha(1.0f);
}

// Must match the end value in GetTween, so that skipping and playing finish alike.
void FadeOutAnimation::SkipAnimationToEnd() {
    Target().SetAlpha(0.0f);
}

engine::Tween FadeOutAnimation::GetTween() {
    return engine::UiTweens::Fade(Target(), 0.0f, Duration());
}

}  // namespace ui
