// The fallback bookkeeping of a level line: how many fallback levels were played in place of a
// requested level whose content was missing, and the last such pair. Older builds kept the pair
// in two preference keys; the first record read while they exist takes them over and deletes
// them.
#pragma once

#include <cstdint>

#include "engine/base/TypeName.h"

namespace app {

class LevelFallbacksData {
public:
    ENGINE_TYPE_NAME(LevelFallbacksData)
    static constexpr const char* LAST_FALLBACK_USED_KEY = "LastFallbackUsed";
    static constexpr const char* LAST_FALLBACK_REQUESTED_KEY = "LastFallbackRequested";

    std::int32_t FallbacksCount = 0;
    std::int32_t LastUsed = -1;
    std::int32_t LastRequested = -1;

    // Records that `used` was played in place of `requested`; returns the new count.
    std::int32_t OnFallbackUsed(std::int32_t requested, std::int32_t used);
    // All three members 0.
    void Reset();
    // Takes over the legacy preference keys, once: see the module comment.
    void Migrate();

    void OnAfterRead() { Migrate(); }

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("FallbacksCount", self.FallbacksCount);
        v("LastUsed", self.LastUsed);
        v("LastRequested", self.LastRequested);
    }
};

}  // namespace app
