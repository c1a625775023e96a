// What the big level's start popup shows: the big level's config.
#pragma once

#include <memory>

#include "level/config/BigLevelConfig.h"

namespace meta {

struct BigLevelData {
    std::shared_ptr<level::BigLevelConfig> Config;
};

}  // namespace meta
