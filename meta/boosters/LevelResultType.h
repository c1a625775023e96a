// How a level ended: every required item found, health ran out, or the big level's countdown ran
// out. Stored and reported as its number.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace meta {

enum class LevelResultType : std::int32_t { Complete = 0, HealthLeft = 1, TimeOut = 2 };

ENGINE_ENUM_NAMES(LevelResultType, {LevelResultType::Complete, "Complete"},
                  {LevelResultType::HealthLeft, "HealthLeft"}, {LevelResultType::TimeOut, "TimeOut"})

}  // namespace meta
