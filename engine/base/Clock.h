// The wall clock the game reads (event start and end times, refresh timers, notifications). It is
// global because many places read it; tests fix it with `SetFixed` and move it with `Advance`
// instead of waiting for real time. Reading is thread-safe.
#pragma once

#include <cstdint>

#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

namespace engine {

class Clock {
public:
    static DateTime UtcNow();                  // kind Utc
    static DateTime Now();                     // device local time, kind Local
    static std::int64_t UtcNowMilliseconds();  // since 1970-01-01 UTC

    // Freezes the clock at a moment (a local or unspecified value is taken as local time).
    static void SetFixed(DateTime moment);
    // Moves a fixed clock; starts fixing it at the current time if it ran on the system clock.
    static void Advance(TimeSpan span);
    static void ResetToSystem();
    static bool IsFixed();
};

}  // namespace engine
