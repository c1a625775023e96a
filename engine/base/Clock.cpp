/*
 * Serves the time from one atomic tick count that holds either a fixed UTC moment or a sentinel
 * meaning the system clock; the other readings derive from UtcNow.
 */
#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {
namespace {

// Negative ticks are rejected by DateTime, so this cannot collide with a fixed moment.
constexpr std::int64_t kSystem = -1;
std::atomic<std::int64_t> fixedUtcTicks{kSystem};

std::int64_t SystemUtcTicks() {
    using namespace std::chrono;
    auto since1970 = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        system_clock::now().time_since_epoch());
    return DateTime::UnixEpochTicks + since1970.count();
}

}  // namespace

DateTime Clock::UtcNow() {
    std::int64_t fixed = fixedUtcTicks.load(std::memory_order_relaxed);
    return DateTime(fixed == kSystem ? SystemUtcTicks() : fixed, DateTimeKind::Utc);
}

DateTime Clock::Now() {
    return UtcNow().ToLocalTime();
}

std::int64_t Clock::UtcNowMilliseconds() {
    return UtcNow().ToUnixTimeMilliseconds();
}

void Clock::SetFixed(DateTime moment) {
    // Only ticks are stored and UtcNow labels them Utc, so the conversion must happen first.
    fixedUtcTicks.store(moment.ToUniversalTime().Ticks());
}

void Clock::Advance(TimeSpan span) {
    fixedUtcTicks.store(UtcNow().Add(span).Ticks());
}

void Clock::ResetToSystem() {
    fixedUtcTicks.store(kSystem);
}

bool Clock::IsFixed() {
    return fixedUtcTicks.load() != kSystem;
}

}  // namespace engine
