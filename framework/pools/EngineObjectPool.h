// Idle instances of one template, over the generic object pool: last returned, first handed out;
// up to 10000 kept idle, further returns destroyed. Idle instances sit inactive under the pool's
// parent object at local zero; a handed-out one comes out active at the scene root keeping its world
// placement. A new instance is built from the template at the scene root with the template's own
// placement, marked with a PoolLink and passed to `onCreate`. Instances handed out are not tracked.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/di/ObjectPool.h"

namespace framework {

// The generic pool's element: a handle to one instance.
struct PooledSceneObject {
    ENGINE_TYPE_NAME(PooledSceneObject)
    engine::Ref<engine::GameObject> object;
};

class EngineObjectPool : public engine::IDisposable {
    ENGINE_TYPE_NAME(EngineObjectPool)
public:
    static constexpr std::size_t MAX_IDLE = 10000;

    EngineObjectPool(std::string poolKey, engine::Ref<engine::GameObject> parent,
                     std::shared_ptr<engine::GameObjectTemplate> sourceTemplate,
                     std::function<void(engine::GameObject&)> onCreate, std::size_t capacity);
    ~EngineObjectPool() override;
    EngineObjectPool(const EngineObjectPool&) = delete;
    EngineObjectPool& operator=(const EngineObjectPool&) = delete;

    // Throws when the template cannot be built (and after Dispose).
    engine::GameObject& Get();
    // Throws InvalidOperationException for an instance that is already idle here.
    void Return(engine::GameObject& sceneObject);
    // Destroys every idle instance.
    void Dispose() override;

    std::size_t CountInactive() const { return idle_.size(); }

private:
    std::shared_ptr<PooledSceneObject> CreateFunc();
    void OnGet(PooledSceneObject& item);
    void OnRelease(PooledSceneObject& item);
    void OnDestroy(PooledSceneObject& item);

    std::string poolKey_;
    std::shared_ptr<engine::GameObjectTemplate> template_;
    engine::Ref<engine::GameObject> parent_;
    std::optional<ObjectPool<PooledSceneObject>> myPool_;
    std::function<void(engine::GameObject&)> onCreate_;
    // The idle instances by handle, to find the pool's element of a returned object.
    std::unordered_map<engine::Ref<engine::GameObject>, std::shared_ptr<PooledSceneObject>> idle_;
};

}  // namespace framework
