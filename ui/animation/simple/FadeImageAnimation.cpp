/*
 * Fades an image through the shared alpha helpers, which leave its red, green and blue alone.
 */
#include "ui/animation/simple/FadeImageAnimation.h"

#include "ui/animation/simple/GraphicFades.h"

namespace ui {

void FadeImageAnimation::ResetAnimation() {
    SetAlpha(Target(), from);
}

// Writes the alpha the tween would end on, without building one.
void FadeImageAnimation::SkipAnimationToEnd() {
    SetAlpha(Target(), to);
}

engine::Tween FadeImageAnimation::GetTween() {
    return FadeToBuildColour(Target(), to, Duration());
}

}  // namespace ui
