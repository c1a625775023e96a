// The two kinds of level: the regular line and the big levels. Stored as a 32-bit number.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace level {

enum class LevelType : std::int32_t { Regular = 0, Big = 1 };

ENGINE_ENUM_NAMES(LevelType, {LevelType::Regular, "Regular"}, {LevelType::Big, "Big"})

}  // namespace level
