/*
 * Counts fallbacks and keeps the last used and requested pair, fed either by OnFallbackUsed or by
 * preference keys that Migrate moves in.
 */
#include "app/data/LevelFallbacksData.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"

namespace app {

std::int32_t LevelFallbacksData::OnFallbackUsed(std::int32_t requested, std::int32_t used) {
    LastUsed = used;
    LastRequested = requested;
    return ++FallbacksCount;
}

void LevelFallbacksData::Reset() {
    FallbacksCount = 0;
    LastUsed = 0;
    LastRequested = 0;
}

void LevelFallbacksData::Migrate() {
    using engine::PlayerPrefs;
    // One key is enough to migrate; the absent one becomes -1, so a lone used value of 7 gives (7,
    // -1).
    if (!PlayerPrefs::HasKey(LAST_FALLBACK_USED_KEY) && !PlayerPrefs::HasKey(LAST_FALLBACK_REQUESTED_KEY)) {
        return;
    }
    std::int32_t oldUsed = LastUsed;
    std::int32_t oldRequested = LastRequested;
    LastUsed =
        PlayerPrefs::HasKey(LAST_FALLBACK_USED_KEY) ? PlayerPrefs::GetInt(LAST_FALLBACK_USED_KEY, -1) : -1;
    LastRequested = PlayerPrefs::HasKey(LAST_FALLBACK_REQUESTED_KEY)
                        ? PlayerPrefs::GetInt(LAST_FALLBACK_REQUESTED_KEY, -1)
                        : -1;
    ++FallbacksCount;
    // With both keys gone the next Migrate returns at its first check; left in place, they would
    // raise the count on each read.
    PlayerPrefs::DeleteKey(LAST_FALLBACK_USED_KEY);
    PlayerPrefs::DeleteKey(LAST_FALLBACK_REQUESTED_KEY);
    engine::Log::Warning("Fallback Levels migration data finished: " + fmt::format("({0}, {1}) -> ({2}, {3})",
                                                                                   oldUsed, oldRequested,
                                                                                   LastUsed, LastRequested));
}

}  // namespace app
