// How a hidden item is presented once found. `Any` stands for every kind in queries and is never
// given to an item.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace level {

enum class HiddenItemType : std::int32_t { Any = -1, Regular = 0, Special = 1, Event = 2 };

ENGINE_ENUM_NAMES(HiddenItemType, {HiddenItemType::Any, "Any"}, {HiddenItemType::Regular, "Regular"},
                  {HiddenItemType::Special, "Special"}, {HiddenItemType::Event, "Event"})

}  // namespace level
