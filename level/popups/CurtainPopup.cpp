/*
 * Plays or skips the authored closing animation; without one, the task is already complete and the
 * forced variant does nothing.
 */
#include "level/popups/CurtainPopup.h"

namespace level {

engine::Task<> CurtainPopup::PlayShowAnimation() {
    if (auto* animation = internalShowAnimation.Get()) {
        return animation->PlayAsync();
    }
    return engine::Task<>::CompletedTask();
}

void CurtainPopup::ForceShowAnimation() {
    if (auto* animation = internalShowAnimation.Get()) {
        animation->SkipAnimationToEnd();
    }
}

}  // namespace level
