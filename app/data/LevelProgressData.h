// Progress inside the current level of a line: the costly misses so far and the pets found,
// highlighted by the magnifier, and marked as tournament event pets. The level model adds to the
// sets during play; the line's operations reset them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/TypeName.h"
#include "events/contracts/LeaderboardEventLevelConfig.h"
#include "events/contracts/LeaderboardState.h"
#include "framework/save/OrderedDictionary.h"
#include "level/config/LevelConfig.h"

namespace app {

// What the level load gathers of the tournament: its state and its choice of event pets.
struct LevelLeaderboardData {
    events::LeaderboardState State = events::LeaderboardState::Locked;
    std::shared_ptr<const events::LeaderboardEventLevelConfig> LevelConfig;
};

class LevelProgressData {
public:
    ENGINE_TYPE_NAME(LevelProgressData)
    using IdSet = framework::OrderedSet<std::int32_t>;

    std::int32_t MissedClicks = 0;
    // Absent only in a file that stored them so; the line's read step replaces an absent set.
    std::optional<IdSet> FoundPetIds = IdSet{};
    std::optional<IdSet> HighlightedPetIds = IdSet{};
    std::optional<IdSet> EventPetIds = IdSet{};

    // No misses, the three sets emptied.
    void Reset();
    void RestoreHealth() { MissedClicks = 0; }
    // The event pets of the level: none outside a running tournament; drawn anew while one runs
    // and the level has none yet; kept on a resumed level that has them.
    void LoadLevel(const level::LevelConfig& levelConfig, const LevelLeaderboardData& leaderboardData,
                   std::int32_t currentLevel);

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("MissedClicks", self.MissedClicks);
        v("FoundPetIds", self.FoundPetIds);
        v("HighlightedPetIds", self.HighlightedPetIds);
        v("EventPetIds", self.EventPetIds);
    }
};

}  // namespace app
