/*
 * Returns the animation helper's task directly, so the caller awaits that very task.
 */
#include "events/contracts/LeaderboardEventButtonWidget.h"

namespace events {

engine::Task<> LeaderboardEventButtonWidget::AnimateUpdateProgress(bool isForce) {
    return ui::UIAnimation::PlayOrSkipToEnd(progressAnimation.Get(), isForce);
}

}  // namespace events
