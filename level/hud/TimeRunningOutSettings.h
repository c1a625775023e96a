// Whether the time-running-out overlay is used, and over how many last seconds it fades in.
#pragma once

#include <cstdint>

#include "engine/base/TypeName.h"

namespace level {

struct TimeRunningOutSettings {
    ENGINE_TYPE_NAME(TimeRunningOutSettings)
    bool IsEnabled = false;
    std::int32_t SecondsToFreeze = 10;

    // 1 - remaining / SecondsToFreeze, clamped to 0..1. A window of 0 or less has no fade: 1 at
    // 0 seconds left, 0 before.
    float Progress(std::int32_t secondsRemaining) const;
};

}  // namespace level
