/*
 * Counts what happens in a level and derives its duration from LastEnterTime, whose minimum date
 * means no stretch has begun; Reset sets that date and LoadLevel replaces it.
 */
#include "app/data/LevelStatisticData.h"

#include <algorithm>
#include <limits>

#include "engine/base/Clock.h"

namespace app {

void LevelStatisticData::Reset() {
    TotalTimeSeconds = 0;
    EnterCount = 0;
    RestartCount = 0;
    LifeLostCount = 0;
    LifeRestoredCount = 0;
    MagnifierCount = 0;
    MagnifierCountByAds = 0;
    LastEnterTime = engine::DateTime::MinValue();
}

// On a fresh level this must run before LoadLevel, which sets the time and would make the first
// entry count.
void LevelStatisticData::EnterLevel() {
    if (LastEnterTime != engine::DateTime::MinValue()) {
        ++EnterCount;
    }
}

void LevelStatisticData::LoadLevel() {
    LastEnterTime = engine::Clock::Now();
}

void LevelStatisticData::UseMagnifier(bool asReward) {
    ++MagnifierCount;
    if (asReward) {
        ++MagnifierCountByAds;
    }
}

void LevelStatisticData::RestoreHealth() {
    ++LifeRestoredCount;
    ++RestartCount;
}

std::int32_t LevelStatisticData::Duration() const {
    if (LastEnterTime == engine::DateTime::MinValue()) {
        return TotalTimeSeconds;
    }
    std::int64_t stretch =
        (engine::Clock::Now().Ticks() - LastEnterTime.Ticks()) / engine::TimeSpan::TicksPerSecond;
    // Summed in 64 bits so that the cap below applies before narrowing; 40 stored seconds and a
    // 12.9-second stretch give 52.
    std::int64_t total = static_cast<std::int64_t>(TotalTimeSeconds) + std::max<std::int64_t>(stretch, 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace app
