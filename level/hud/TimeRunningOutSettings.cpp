/*
 * Turns the seconds left into the overlay's fade fraction.
 */
#include "level/hud/TimeRunningOutSettings.h"

#include <algorithm>

namespace level {

float TimeRunningOutSettings::Progress(std::int32_t secondsRemaining) const {
    if (SecondsToFreeze <= 0) {
        return secondsRemaining <= 0 ? 1.0f : 0.0f;
    }
    // With a window of 10, 12 s left gives -0.2, clamped to 0, and 4 s gives 0.6.
    const float progress = 1.0f - static_cast<float>(secondsRemaining) / static_cast<float>(SecondsToFreeze);
    return std::clamp(progress, 0.0f, 1.0f);
}

}  // namespace level
