/*
 * Maps a big level's index to the level that unlocks it and to the core big level whose place it
 * takes. Both lookups treat `MaxCoreBigLevelIndex` as the length of the core list: indices below
 * it read the list, and later ones are extrapolated or wrapped round.
 */
#include "level/config/GlobalGameConfig.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "engine/assets/ContentTypes.h"
#include "engine/base/Exceptions.h"
#include "engine/base/JsonFields.h"
#include "engine/base/Log.h"

namespace level {

std::int32_t GlobalGameConfig::GetLoopedBigLevelIndex(std::int32_t bigLevelIndex) const {
    const std::int32_t count = MaxCoreBigLevelIndex();
    // With 3 core big levels, index 7 gives 1. The zero check avoids a division by zero and hands
    // the index back unchanged.
    return count == 0 ? bigLevelIndex : bigLevelIndex % count;
}

std::int32_t GlobalGameConfig::GetBigLevelRequiredLevel(std::int32_t bigLevelIndex) const {
    if (bigLevelIndex < 0) {
        throw engine::ArgumentOutOfRangeException(
            "bigLevelIndex", fmt::format("A big level index is not negative, got {}", bigLevelIndex));
    }
    const std::int32_t count = MaxCoreBigLevelIndex();
    if (count == 0) {
        engine::Log::Error(fmt::format("Failed to find the level of big level {} in '{}': "
                                       "CoreBigLevelRequiredLevel is empty",
                                       bigLevelIndex, Name()),
                           Name());
        // With no list there is no level to name, so the largest value is returned, which keeps a
        // "level reached" comparison from passing early.
        return std::numeric_limits<std::int32_t>::max();
    }
    if (bigLevelIndex < count) {
        return CoreBigLevelRequiredLevel[static_cast<std::size_t>(bigLevelIndex)];
    }
    // In 64 bits: a far index saturates instead of wrapping round to an early level.
    const std::int64_t level = static_cast<std::int64_t>(CoreBigLevelRequiredLevel.back()) +
                               static_cast<std::int64_t>(ExtraBigLevelRequiredLevelInterval) *
                                   (static_cast<std::int64_t>(bigLevelIndex) - count + 1);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(level, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void GlobalGameConfig::RegisterContentType() {
    engine::ContentTypes::RegisterData<GlobalGameConfig>(CONTENT_TYPE);
}

void from_json(const nlohmann::json& json, GlobalGameConfig& config) {
    engine::ReadField(json, "CoreBigLevelRequiredLevel", config.CoreBigLevelRequiredLevel);
    engine::ReadField(json, "ExtraBigLevelRequiredLevelInterval", config.ExtraBigLevelRequiredLevelInterval);
}

}  // namespace level
