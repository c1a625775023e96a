// The countdown before a big level. `StartTimer` waits `StartDelay`, shows `From`, moves one step
// towards `To` every `Duration` / |From - To| seconds, shows `To` for one more step, hides the
// number, waits `CloseDelay` and closes the popup: 3 to 1 with the defaults shows 3, 2 and 1 at 0,
// 0.6 and 1.2 s and closes at 1.8 s. Waits run on scaled game time and end quietly when the popup
// is destroyed.
//
// Equal ends cannot be divided by: the step is then one whole `Duration`, the number shows once
// and the popup closes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/ReactiveProperty.h"
#include "ui/core/UIPopup.h"

namespace level {

struct CounterPopupPayload {
    CounterPopupPayload(std::int32_t from, std::int32_t to) : From(from), To(to) {}

    float StartDelay = 0.0f;
    float CloseDelay = 0.0f;
    float Duration = 1.2f;
    std::int32_t From = 0;
    std::int32_t To = 0;

    // Seconds per number.
    float Step() const;
};

class CounterPopup : public ui::UIPopupT<CounterPopupPayload> {
    ENGINE_TYPE_NAME(CounterPopup)
public:
    static constexpr const char* IS_CURRENT_VALUE_ACTIVE = "IsCurrentValueActive";
    static constexpr const char* CURRENT_VALUE_STRING = "CurrentValueString";

    void Initialize(CounterPopupPayload data) override;
    engine::Task<> StartTimer();

    const engine::IReadOnlyReactiveProperty<bool>& IsCurrentValueActive() const {
        return isCurrentValueActive_;
    }
    const engine::IReadOnlyReactiveProperty<std::string>& CurrentValueString() const {
        return currentValueString_;
    }
    std::int32_t CurrentValue() const { return currentValue_; }
    void SetCurrentValue(std::int32_t value);

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    static engine::Task<> Run(engine::Ref<CounterPopup> self, CounterPopupPayload data,
                              engine::CancellationToken token);

    engine::ReactiveProperty<bool> isCurrentValueActive_{false};
    engine::ReactiveProperty<std::string> currentValueString_;
    CounterPopupPayload data_{0, 0};
    std::int32_t currentValue_ = 0;
};

}  // namespace level
