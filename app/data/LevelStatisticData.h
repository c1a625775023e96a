// Statistics of the current level of a line, read by analytics and the publisher's attempt
// counter: when the current stretch in the level began, the time of earlier stretches, and counts
// of entries, restarts, lost and restored health and magnifiers. `Duration` is written with the
// record and ignored when read back.
#pragma once

#include <cstdint>

#include "engine/base/DateTime.h"
#include "engine/base/TypeName.h"

namespace app {

class LevelStatisticData {
public:
    ENGINE_TYPE_NAME(LevelStatisticData)

    // Local time the level was loaded; the minimum date when no stretch is recorded.
    engine::DateTime LastEnterTime;
    std::int32_t TotalTimeSeconds = 0;
    std::int32_t EnterCount = 0;
    std::int32_t RestartCount = 0;
    std::int32_t LifeLostCount = 0;
    std::int32_t LifeRestoredCount = 0;
    std::int32_t MagnifierCount = 0;
    std::int32_t MagnifierCountByAds = 0;

    // Every counter 0 and `LastEnterTime` the minimum date.
    void Reset();
    // Counts an entry, except the first one after a reset (no stretch recorded yet).
    void EnterLevel();
    // Starts a stretch at the current local time.
    void LoadLevel();
    void UseMagnifier(bool asReward);
    void RestoreHealth();

    // Seconds spent in the level: earlier stretches plus the whole seconds of the current one. A
    // clock set back counts the current stretch as 0; the sum stops at the int32 maximum.
    std::int32_t Duration() const;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("LastEnterTime", self.LastEnterTime);
        v("TotalTimeSeconds", self.TotalTimeSeconds);
        v("EnterCount", self.EnterCount);
        v("RestartCount", self.RestartCount);
        v("LifeLostCount", self.LifeLostCount);
        v("LifeRestoredCount", self.LifeRestoredCount);
        v("MagnifierCount", self.MagnifierCount);
        v("MagnifierCountByAds", self.MagnifierCountByAds);
        v.Computed("Duration", [&] { return self.Duration(); });
    }
};

}  // namespace app
