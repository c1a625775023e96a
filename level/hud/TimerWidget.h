// The HUD's clock of a big level: the remaining time as "mm:ss" (minutes not capped, so 3600 s
// read 60:00) and whether the countdown runs. `showAnimationPlay` fires only when the countdown
// goes from not running to running; "IsActive" is notified on every change of the timer's state,
// also when it stays the same, so its binders always catch up. The subscriptions last as long as
// the widget, also while the HUD is hidden.
#pragma once

#include <memory>
#include <string>

#include "engine/base/TypeName.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "framework/di/IInjectableComponent.h"
#include "level/play/ITimerService.h"
#include "ui/core/UIWidget.h"

namespace level {

class TimerWidget : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(TimerWidget)
public:
    static constexpr const char* SHOW_ANIMATION_PLAY = "showAnimationPlay";
    static constexpr const char* SECONDS_REMAINING = "SecondsRemaining";
    static constexpr const char* IS_ACTIVE = "IsActive";

    ENGINE_INJECT_CONSTRUCT(ITimerService)
    void Construct(std::shared_ptr<ITimerService> timerService);
    void SetActive(bool value);

    const engine::IReadOnlyReactiveProperty<std::string>& SecondsRemaining() const {
        return secondsRemaining_;
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsTimerActive() const { return isActive_; }
    const engine::IObservable<engine::Unit>& ShowAnimationPlay() const { return showAnimationPlay_; }

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    engine::ReactiveProperty<std::string> secondsRemaining_;
    engine::ReactiveProperty<bool> isActive_{false};
    engine::Subject<engine::Unit> showAnimationPlay_;
};

}  // namespace level
