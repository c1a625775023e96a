/*
 * Fades a canvas group's alpha to a set value.
 */
#include "ui/animation/simple/FadeCanvasAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

void FadeCanvasAnimation::ResetAnimation() {
    Target().SetAlpha(from);
}

// The tween is given only `to`; `from` takes effect through the reset.
engine::Tween FadeCanvasAnimation::GetTween() {
    return engine::UiTweens::Fade(Target(), to, Duration());
}

}  // namespace ui
