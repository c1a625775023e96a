/*
 * Fades a text with the same helpers as FadeImageAnimation.
 */
#include "ui/animation/simple/FadeTextAnimation.h"

#include "ui/animation/simple/GraphicFades.h"

namespace ui {

void FadeTextAnimation::ResetAnimation() {
    SetAlpha(Target(), from);
}

// `from` is not passed on; the reset puts it in place.
engine::Tween FadeTextAnimation::GetTween() {
    return FadeToBuildColour(Target(), to, Duration());
}

}  // namespace ui
