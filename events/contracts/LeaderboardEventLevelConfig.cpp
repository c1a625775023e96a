/*
 * Picks a random set of distinct pet ids for a level. The ids are split into a hard and a normal
 * pool, the wanted count comes from a list chosen by level type, and the hard pool is drawn from
 * first so that the normal pool fills what remains.
 */
#include "events/contracts/LeaderboardEventLevelConfig.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/base/Random.h"

namespace events {
namespace {

// Repeats the list endlessly over the levels: with ten entries, index 12 reads entry 2. An empty
// list throws, as the remainder needs a nonzero size.
std::int32_t CountAt(const std::vector<std::int32_t>& counts, std::int32_t levelIndex, const char* list) {
    if (counts.empty()) {
        throw engine::InvalidOperationException(std::string("Failed to get the event pet count: '") + list +
                                                "' is empty");
    }
    auto size = static_cast<std::int64_t>(counts.size());
    std::int64_t at = levelIndex % size;
    // The remainder keeps the sign of a negative index: -1 with ten entries gives -1, then 9.
    if (at < 0) {
        at += size;
    }
    return counts[static_cast<std::size_t>(at)];
}

// Moves `count` ids drawn at random from `pool` into `result`.
void Draw(std::vector<std::int32_t>& pool, std::int32_t count, framework::OrderedSet<std::int32_t>& result) {
    for (std::int32_t i = 0; i < count && !pool.empty(); ++i) {
        int at = engine::Random::Range(0, static_cast<int>(pool.size()));
        result.Add(pool[static_cast<std::size_t>(at)]);
        // Removing the drawn id keeps it from being drawn again.
        pool.erase(pool.begin() + at);
    }
}

}  // namespace

framework::OrderedSet<std::int32_t> LeaderboardEventLevelConfig::GetEventHiddenItemIds(
    const level::LevelConfig& levelConfig, std::int32_t levelIndex) const {
    // Repeated ids are dropped, or one pet could take up two draws.
    std::vector<std::int32_t> hard;
    for (std::int32_t id : levelConfig.PetIndexesToBeFoundLast()) {
        if (std::find(hard.begin(), hard.end(), id) == hard.end()) {
            hard.push_back(id);
        }
    }
    std::vector<std::int32_t> normal;
    for (std::int32_t id = 0; id < levelConfig.PetsToFind; ++id) {
        if (std::find(hard.begin(), hard.end(), id) == hard.end()) {
            normal.push_back(id);
        }
    }
    // Stays in force for a level type that neither case handles.
    std::int32_t wanted = defaultEventHiddenItemCount;
    switch (levelConfig.LevelType()) {
        case level::LevelType::Regular:
            wanted = CountAt(eventHiddenItemCountForRegularLevel, levelIndex,
                             "eventHiddenItemCountForRegularLevel");
            break;
        case level::LevelType::Big:
            wanted = CountAt(eventHiddenItemCountForSpecialLevel, levelIndex,
                             "eventHiddenItemCountForSpecialLevel");
            break;
    }

    framework::OrderedSet<std::int32_t> result;
    Draw(hard,
         std::clamp<std::int32_t>(maxHardEventHiddenItemCount, 0, static_cast<std::int32_t>(hard.size())),
         result);
    // With 3 wanted and 1 hard id drawn, 2 come from the normal pool. The clamp below turns a
    // negative rest into 0 and stops at the pool's size.
    auto rest = static_cast<std::int32_t>(wanted - static_cast<std::int32_t>(result.size()));
    Draw(normal, std::clamp<std::int32_t>(rest, 0, static_cast<std::int32_t>(normal.size())), result);
    return result;
}

}  // namespace events
