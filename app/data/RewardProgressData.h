// The reward-track part of the player record. This build stores nothing in it; it is kept in the
// version-tolerant form so that members other builds write are skipped, not fatal.
#pragma once

#include "engine/base/TypeName.h"

namespace app {

struct RewardProgressData {
    ENGINE_TYPE_NAME(RewardProgressData)
    static constexpr bool VersionTolerant = true;

    template <class Self, class Visitor>
    static void VisitMembers(Self&, Visitor&) {}
};

}  // namespace app
