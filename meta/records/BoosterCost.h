// How one use of a booster was paid: free in a level with infinite boosters, from the player's
// stock, or by a rewarded video. One byte.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace meta {

enum class BoosterCost : std::uint8_t { Unlimited = 0, Regular = 1, Ads = 2 };

ENGINE_ENUM_NAMES(BoosterCost, {BoosterCost::Unlimited, "Unlimited"}, {BoosterCost::Regular, "Regular"},
                  {BoosterCost::Ads, "Ads"})

}  // namespace meta
