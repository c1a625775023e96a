// Loading the game scene next to the boot scene, and removing the boot scene afterwards.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"

namespace app {

class ISceneLoader {
public:
    ENGINE_TYPE_NAME(ISceneLoader)
    virtual ~ISceneLoader() = default;
    // Loads the game scene additively, activates it and makes it the active scene.
    virtual engine::Task<> LoadGameSceneAsync() = 0;
    virtual engine::Task<> UnloadBootSceneAsync() = 0;
};

}  // namespace app
