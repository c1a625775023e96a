// The data of the load and restart commands: which line to play and the line itself.
#pragma once

#include <memory>

#include "app/data/LevelData.h"
#include "level/config/LevelType.h"

namespace level {

struct LevelCommandData {
    LevelType Type = LevelType::Regular;
    std::shared_ptr<app::LevelData> Data;
};

}  // namespace level
