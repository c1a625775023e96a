/*
 * Fades the referenced canvas group from Start, keeping no handle to the tween.
 */
#include "ui/animation/FadeAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

void FadeAnimation::Start() {
    engine::UiTweens::Fade(*animationTarget_, endValue_, duration_);
}

}  // namespace ui
