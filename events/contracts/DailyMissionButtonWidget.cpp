/*
 * Hands the progress animation and the force flag on, returning the resulting task unchanged.
 */
#include "events/contracts/DailyMissionButtonWidget.h"

namespace events {

engine::Task<> DailyMissionButtonWidget::AnimateUpdatedProgress(bool isForce) {
    return ui::UIAnimation::PlayOrSkipToEnd(progressAnimation.Get(), isForce);
}

}  // namespace events
