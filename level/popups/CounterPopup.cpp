/*
 * Runs the countdown as a coroutine that publishes each number through observable properties and
 * finally closes the popup. The payload stored by Initialize is copied into the run, so Initialize
 * must come before StartTimer.
 */
#include "level/popups/CounterPopup.h"

#include <cstdlib>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"

namespace level {

namespace {

// No wait at all for no time, so a zero delay does not cost a frame.
engine::Task<> Wait(float seconds, const engine::CancellationToken& token) {
    // The negated test also sends NaN down the no-wait path.
    if (!(seconds > 0.0f)) {
        return engine::Task<>::CompletedTask();
    }
    return engine::Delay(seconds, engine::DelayType::Scaled, token);
}

}  // namespace

float CounterPopupPayload::Step() const {
    // Widened to 64 bits first, since the difference of two distant 32-bit values could overflow.
    const std::int64_t distance = std::llabs(static_cast<std::int64_t>(From) - static_cast<std::int64_t>(To));
    return distance == 0 ? Duration : Duration / static_cast<float>(distance);
}

void CounterPopup::Initialize(CounterPopupPayload data) {
    data_ = data;
    isCurrentValueActive_.SetValue(false);
}

void CounterPopup::SetCurrentValue(std::int32_t value) {
    currentValue_ = value;
    currentValueString_.SetValue(std::to_string(value));
}

engine::Task<> CounterPopup::StartTimer() {
    return Run(engine::Ref<CounterPopup>(this), data_, DestroyCancellationToken());
}

// Static, with a Ref in place of `this`, so the popup can be destroyed during a wait; hence self
// is tested again after each one.
engine::Task<> CounterPopup::Run(engine::Ref<CounterPopup> self, CounterPopupPayload data,
                                 engine::CancellationToken token) {
    try {
        co_await Wait(data.StartDelay, token);
        if (!self) {
            co_return;
        }
        self->isCurrentValueActive_.SetValue(true);
        self->SetCurrentValue(data.From);
        const float step = data.Step();
        // Counts either way: 3 to 1 steps by -1, 1 to 3 by +1.
        const std::int32_t direction = data.To < data.From ? -1 : 1;
        while (self && self->currentValue_ != data.To) {
            co_await Wait(step, token);
            if (!self) {
                co_return;
            }
            self->SetCurrentValue(self->currentValue_ + direction);
        }
        // The loop ends as soon as the last number is set; without this wait it would be hidden at
        // once.
        co_await Wait(step, token);
        if (!self) {
            co_return;
        }
        self->isCurrentValueActive_.SetValue(false);
        co_await Wait(data.CloseDelay, token);
        if (self) {
            self->Close();
        }
    } catch (const engine::OperationCanceledException&) {
    }
}

void CounterPopup::GatherObservableProperties() {
    AddObservableProperty(IS_CURRENT_VALUE_ACTIVE, isCurrentValueActive_);
    AddObservableProperty(CURRENT_VALUE_STRING, currentValueString_);
}

}  // namespace level
