// The booster stock of the player record: how many of each booster the player owns. The booster
// save unit creates it from the initial player data when the record has none.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/TypeName.h"
#include "framework/save/OrderedDictionary.h"
#include "meta/records/BoosterId.h"

namespace app {

struct BoostersProgressData {
    ENGINE_TYPE_NAME(BoostersProgressData)
    using CountMap = framework::OrderedDictionary<meta::BoosterId, std::int32_t>;

    std::optional<CountMap> boostersCount;

    template <class Self, class Visitor>
    static void VisitMembers(Self& self, Visitor& v) {
        v("boostersCount", self.boostersCount);
    }
};

}  // namespace app
