// How the gameplay state brings a level up: afresh, as a restart of the level just lost, or as a
// continue of that level after a revive. Stored and reported as its number.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace level {

enum class LevelLoadType : std::int32_t { Load = 0, Restart = 1, Continue = 2 };

ENGINE_ENUM_NAMES(LevelLoadType, {LevelLoadType::Load, "Load"}, {LevelLoadType::Restart, "Restart"},
                  {LevelLoadType::Continue, "Continue"})

}  // namespace level
