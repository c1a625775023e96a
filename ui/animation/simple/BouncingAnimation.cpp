/*
 * Builds the there-and-back movement of an anchored position and places it at its start on reset.
 */
#include "ui/animation/simple/BouncingAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

void BouncingAnimation::ResetAnimation() {
    Target().SetAnchoredPosition(from);
}

engine::Tween BouncingAnimation::GetTween() {
    // A cyclesNumber of 3 gives 6 loops, and any negative value becomes -1.
    return engine::UiTweens::AnchorPos(Target(), to, Duration())
        .SetLoops(cyclesNumber < 0 ? -1 : 2 * cyclesNumber, engine::LoopType::Yoyo);
}

}  // namespace ui
