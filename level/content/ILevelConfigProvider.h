// The settings asset of a level by (type, index): big levels loop over the listed big-level
// contents, regular levels go through the level sequence, which may put a fallback in place of a
// level whose content is not on the device.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "level/config/LevelConfig.h"
#include "level/config/LevelType.h"

namespace level {

class ILevelConfigProvider {
public:
    ENGINE_TYPE_NAME(ILevelConfigProvider)
    virtual ~ILevelConfigProvider() = default;

    virtual engine::Task<std::shared_ptr<LevelConfig>> GetLevelConfigAsync(LevelType type,
                                                                           std::int32_t levelIndex) = 0;
    // The same for the current level of the type's line at the moment of the call.
    virtual engine::Task<std::shared_ptr<LevelConfig>> GetCurrentLevelConfigAsync(LevelType type) = 0;
};

}  // namespace level
