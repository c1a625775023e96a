// Puts a level in place: every level service is initialized for it, in a fixed order, and its
// view is instantiated. The previous view goes first, so its views and subscriptions are gone
// before the model is initialized again.
#pragma once

#include <memory>

#include "app/data/LevelData.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "level/config/LevelConfig.h"

namespace level {

class ILevelManager {
public:
    ENGINE_TYPE_NAME(ILevelManager)
    virtual ~ILevelManager() = default;
    virtual engine::Task<> LoadLevel(std::shared_ptr<const LevelConfig> config,
                                     std::shared_ptr<app::LevelData> progress) = 0;
};

}  // namespace level
