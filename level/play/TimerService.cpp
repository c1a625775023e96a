/*
 * Counts whole seconds down from accumulated frame time and signals when none are left. Starting
 * again also clears a pause and the leftover fraction.
 */
#include "level/play/TimerService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace level {

void TimerService::StartTimer(std::int32_t duration) {
    secondsRemaining_.SetValue(duration);
    secondsToRemove_ = 0.0f;
    isActive_.SetValue(true);
    isPause_.SetValue(false);
}

void TimerService::Tick() {
    Advance(engine::Time::DeltaTime(), engine::Application::IsFocused());
}

void TimerService::Advance(float deltaTime, bool hasFocus) {
    // Time spent inactive, paused or unfocused is dropped, not caught up later.
    if (!isActive_.Value() || isPause_.Value() || !hasFocus) {
        return;
    }
    secondsToRemove_ += deltaTime;
    if (secondsToRemove_ >= 1.0f) {
        const float whole = std::floor(secondsToRemove_);
        const auto seconds = static_cast<std::int32_t>(whole);
        // Clamped so a long frame cannot pass 0: 1 second left minus 2 gives 0.
        secondsRemaining_.SetValue(std::max(secondsRemaining_.Value() - seconds, 0));
        secondsToRemove_ -= whole;
    }
    if (secondsRemaining_.Value() == 0) {
        timeOut_.OnNext();
        isActive_.SetValue(false);
    }
}

}  // namespace level
