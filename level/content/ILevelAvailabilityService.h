// Which levels exist and which can be played without a download, per level type, and the
// preloading that brings the next levels onto the device.
#pragma once

#include <cstdint>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/reactive/Event.h"
#include "level/config/LevelType.h"
#include "level/content/ContentStatus.h"

namespace level {

class ILevelAvailabilityService {
public:
    ENGINE_TYPE_NAME(ILevelAvailabilityService)
    virtual ~ILevelAvailabilityService() = default;

    // Raised after a preload pass in which downloads failed.
    virtual engine::Event<LoadingProblemsEventData>& OnLoadingFailed() = 0;
    // Sets the type's preload position and starts a refresh unless one is running.
    virtual void PreloadLevels(std::int32_t levelNumber, LevelType type) = 0;
    // Completes once the type's probe has finished or the level is Available; tested each frame.
    virtual engine::Task<> WaitIsReady(std::int32_t levelNumber, LevelType type) = 0;
    virtual bool IsLevelAvailable(std::int32_t levelNumber, LevelType type) const = 0;
    // Available levels from level 0 up to the first that is not.
    virtual std::int32_t GetLoadedLevelsCount(LevelType type) const = 0;
    virtual std::int32_t GetTotalLevelsCount(LevelType type) const = 0;
};

}  // namespace level
