// The tournament's choice of event pets in a level: how many pets of each level become event
// pets, and how many of those may be hard-to-find ones. The level progress record asks it for a
// level's event pets when the level is loaded while a tournament is in progress.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/TypeName.h"
#include "framework/save/OrderedDictionary.h"
#include "level/config/LevelConfig.h"

namespace events {

class LeaderboardEventLevelConfig {
public:
    ENGINE_TYPE_NAME(LeaderboardEventLevelConfig)

    // A new set of the item ids of the level at `levelIndex` (0-based within its own line) that
    // are event pets: up to `maxHardEventHiddenItemCount` drawn from the hard-to-find items, the
    // rest of the wanted count from the others, all drawn with the engine's random generator.
    framework::OrderedSet<std::int32_t> GetEventHiddenItemIds(const level::LevelConfig& levelConfig,
                                                              std::int32_t levelIndex) const;

    std::int32_t maxHardEventHiddenItemCount = 1;
    std::vector<std::int32_t> eventHiddenItemCountForRegularLevel = {2, 1, 3, 2, 3, 1, 2, 1, 3, 2};
    std::vector<std::int32_t> eventHiddenItemCountForSpecialLevel = {3, 2, 3, 4, 4, 5, 4, 6, 3, 5};
    std::int32_t defaultEventHiddenItemCount = 1;
};

}  // namespace events
