/*
 * Presents the timer service to the view: seconds become text, and the running state becomes a
 * flag plus a trigger for the show animation.
 */
#include "level/hud/TimerWidget.h"

#include "framework/util/NumberExtensions.h"

namespace level {

void TimerWidget::Construct(std::shared_ptr<ITimerService> timerService) {
    timerService->SecondsRemaining()
        .Subscribe([this](const std::int32_t& seconds) {
            secondsRemaining_.SetValue(framework::NumberExtensions::ToTimerString(seconds));
        })
        .AddTo(*this);
    timerService->IsActive().Subscribe([this](const bool& value) { SetActive(value); }).AddTo(*this);
}

void TimerWidget::SetActive(bool value) {
    // This must read the old state before it is overwritten below; with the order swapped, the
    // trigger would never fire.
    if (value && !isActive_.Value()) {
        showAnimationPlay_.OnNext();
    }
    isActive_.SetValueAndForceNotify(value);
}

void TimerWidget::GatherObservableProperties() {
    AddObservableProperty(SHOW_ANIMATION_PLAY, showAnimationPlay_);
    AddObservableProperty(SECONDS_REMAINING, secondsRemaining_);
    AddObservableProperty(IS_ACTIVE, isActive_);
}

}  // namespace level
