// The level countdown, ticked once per frame by its scope. Scaled frame time accumulates toward
// the next whole second; a frame of 2.5 s takes 2 seconds off and keeps 0.5. Every active tick
// checks for 0, so a timer started at 0 times out on its first active tick; the time-out turns
// the timer inactive in the same tick, so it comes once per run.
#pragma once

#include <cstdint>

#include "engine/base/TypeName.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "level/play/ITimerService.h"

namespace level {

class TimerService : public ITimerService, public engine::ITickable {
public:
    ENGINE_TYPE_NAME(TimerService)
    using Interfaces = engine::Interfaces<ITimerService, engine::ITickable>;

    TimerService() = default;

    const engine::IReadOnlyReactiveProperty<std::int32_t>& SecondsRemaining() const override {
        return secondsRemaining_;
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsActive() const override { return isActive_; }
    const engine::IReadOnlyReactiveProperty<bool>& IsPause() const override { return isPause_; }
    const engine::IObservable<engine::Unit>& TimeOut() const override { return timeOut_; }
    void StartTimer(std::int32_t duration) override;
    void SetPause(bool value) override { isPause_.SetValue(value); }
    void StopTimer() override { isActive_.SetValue(false); }

    void Tick() override;
    // One tick with an explicit frame time and focus.
    void Advance(float deltaTime, bool hasFocus);

private:
    engine::ReactiveProperty<std::int32_t> secondsRemaining_{0};
    engine::ReactiveProperty<bool> isActive_{false};
    engine::ReactiveProperty<bool> isPause_{false};
    engine::Subject<engine::Unit> timeOut_;
    float secondsToRemove_ = 0.0f;
};

}  // namespace level
