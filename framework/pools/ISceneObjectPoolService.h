// Reusable scene objects by asset key: effects and short-lived views shown again and again. A caller
// takes an instance, uses it and gives it back; new instances are injected with the scope's
// services and carry their key, so giving one back needs none. See SceneObjectPoolService.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace framework {

// Keys and instance counts, prewarmed in this order.
using PrewarmConfig = std::vector<std::pair<std::string, int>>;

class ISceneObjectPoolService : public virtual engine::IDisposable {
    ENGINE_TYPE_NAME(ISceneObjectPoolService)
public:
    // An active instance at the scene root (or under `parent`, keeping its local placement).
    virtual engine::Task<engine::Ref<engine::GameObject>> GetAsync(const std::string& key) = 0;
    virtual engine::Task<engine::Ref<engine::GameObject>> GetAsync(const std::string& key,
                                                                   engine::Transform* parent) = 0;
    // As GetAsync, blocking on the key's template load the first time.
    virtual engine::Ref<engine::GameObject> Get(const std::string& key) = 0;
    virtual engine::Ref<engine::GameObject> Get(const std::string& key, engine::Transform* parent) = 0;
    virtual void Return(const engine::Ref<engine::GameObject>& sceneObject) = 0;
    // Start making idle instances in the background; errors are logged, cancellation is quiet.
    virtual void Prewarm(const std::string& key, int count) = 0;
    virtual void Prewarm(const PrewarmConfig& prewarmConfig) = 0;
};

}  // namespace framework
