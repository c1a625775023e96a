// How hard a level is; `Hard` marks a hard level. Stored as a 32-bit number.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace level {

enum class LevelDifficulty : std::int32_t { Undefined = 0, Easy = 1, Normal = 2, Hard = 3 };

ENGINE_ENUM_NAMES(LevelDifficulty, {LevelDifficulty::Undefined, "Undefined"}, {LevelDifficulty::Easy, "Easy"},
                  {LevelDifficulty::Normal, "Normal"}, {LevelDifficulty::Hard, "Hard"})

}  // namespace level
