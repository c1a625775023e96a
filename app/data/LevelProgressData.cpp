/*
 * Clears the progress of a level and settles its event pets at load; a cleared set ends up present
 * but empty, not absent.
 */
#include "app/data/LevelProgressData.h"

namespace app {
namespace {

void Empty(std::optional<LevelProgressData::IdSet>& set) {
    if (set) {
        set->Clear();
    } else {
        set.emplace();
    }
}

}  // namespace

void LevelProgressData::Reset() {
    MissedClicks = 0;
    Empty(FoundPetIds);
    Empty(HighlightedPetIds);
    Empty(EventPetIds);
}

void LevelProgressData::LoadLevel(const level::LevelConfig& levelConfig,
                                  const LevelLeaderboardData& leaderboardData, std::int32_t currentLevel) {
    if (leaderboardData.State != events::LeaderboardState::InProgress) {
        Empty(EventPetIds);
        return;
    }
    // A non-empty set is kept, so reloading a level does not change its pets; an empty one is
    // asked for again at the next load.
    if ((!EventPetIds || EventPetIds->empty()) && leaderboardData.LevelConfig) {
        EventPetIds = leaderboardData.LevelConfig->GetEventHiddenItemIds(levelConfig, currentLevel);
    }
}

}  // namespace app
