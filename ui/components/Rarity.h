// How rare a pet of the collection is; rarity views colour by it. Stored as a 32-bit number.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace ui {

enum class Rarity : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

ENGINE_ENUM_NAMES(Rarity, {Rarity::Common, "Common"}, {Rarity::Uncommon, "Uncommon"}, {Rarity::Rare, "Rare"},
                  {Rarity::Epic, "Epic"}, {Rarity::Legendary, "Legendary"})

}  // namespace ui
