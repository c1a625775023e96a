// The pool service of a scope. Each key gets an AssetKeyPool on its first get or prewarm; the pools'
// parents sit under the root object "Pools" made with the service. A handed-out instance that was
// idle before comes out at world zero (local zero under a given parent); a new one keeps its
// template's placement.
//
// `Return` ignores destroyed objects and a disposed service, logs "Cannot return object to pool
// <name>" for an object no live pool knows, and throws for an instance that is idle already.
// When a "Pool(<key>)" object is destroyed from outside, the service forgets that pool and the next
// get loads the template again. Disposal disposes every pool but leaves "Pools" in place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Inject.h"
#include "framework/pools/AssetKeyPool.h"
#include "framework/pools/ISceneObjectPoolService.h"

namespace framework {

class SceneObjectPoolService : public ISceneObjectPoolService {
    ENGINE_TYPE_NAME(SceneObjectPoolService)
public:
    static constexpr std::size_t INITIAL_KEY_CAPACITY = 32;

    using Inject = engine::Inject<engine::IObjectResolver>;
    using Interfaces = engine::Interfaces<ISceneObjectPoolService, engine::IDisposable>;

    explicit SceneObjectPoolService(std::shared_ptr<engine::IObjectResolver> resolver);
    ~SceneObjectPoolService() override;

    engine::Task<engine::Ref<engine::GameObject>> GetAsync(const std::string& key) override;
    engine::Task<engine::Ref<engine::GameObject>> GetAsync(const std::string& key,
                                                           engine::Transform* parent) override;
    engine::Ref<engine::GameObject> Get(const std::string& key) override;
    engine::Ref<engine::GameObject> Get(const std::string& key, engine::Transform* parent) override;
    void Return(const engine::Ref<engine::GameObject>& sceneObject) override;
    void Prewarm(const std::string& key, int count) override;
    void Prewarm(const PrewarmConfig& prewarmConfig) override;
    void Dispose() override;

    const engine::Ref<engine::GameObject>& PoolsRoot() const { return poolsRoot_; }
    std::size_t PoolCount() const { return pools_.size(); }

protected:
    // A pool reports that its parent object is gone; only the pool stored for its key is forgotten.
    void OnPoolDestroyed(AssetKeyPool& pool);

private:
    AssetKeyPool& GetPool(const std::string& key);
    void InjectInstance(engine::GameObject& instance);
    engine::Task<> PrewarmAsync(const std::string& key, int count);
    static engine::Task<> PrewarmAsync(SceneObjectPoolService* self, PrewarmConfig prewarmConfig,
                                       engine::CancellationToken disposed);

    std::shared_ptr<engine::IObjectResolver> resolver_;
    engine::CancellationTokenSource disposeCts_;
    engine::CancellationToken disposeToken_;
    std::unordered_map<std::string, std::shared_ptr<AssetKeyPool>> pools_;
    std::function<void(engine::GameObject&)> injectAction_;
    std::function<void(AssetKeyPool&)> onPullDestroyedAction_;
    engine::Ref<engine::GameObject> poolsRoot_;
    bool disposed_ = false;
};

}  // namespace framework
