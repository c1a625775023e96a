// The pool of one asset key: loads the key's template once (the first get, synchronous or not,
// starts the load and later gets share it), keeps the idle instances in an EngineObjectPool under the
// parent object "Pool(<key>)" below the pools root, and reports to its owner when that parent object
// is destroyed from outside, disposing itself after. A template that failed to load makes every get
// fail until the pool is disposed.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Disposable.h"
#include "framework/pools/EngineObjectPool.h"

namespace framework {

class AssetKeyPool : public engine::IDisposable, public std::enable_shared_from_this<AssetKeyPool> {
    ENGINE_TYPE_NAME(AssetKeyPool)
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 16;

    AssetKeyPool(std::string assetKey, engine::Ref<engine::GameObject> poolsRoot,
                 std::function<void(engine::GameObject&)> onObjectCreate,
                 std::function<void(AssetKeyPool&)> onPoolDestroy);
    ~AssetKeyPool() override;
    AssetKeyPool(const AssetKeyPool&) = delete;
    AssetKeyPool& operator=(const AssetKeyPool&) = delete;

    const std::string& Key() const { return key_; }
    bool IsDisposed() const { return disposed_; }

    // Destroys the idle instances, releases the template and destroys the parent object. Instances
    // handed out are left alone.
    void Dispose() override;

    // Blocks on the template load the first time. Throws the asset system's error when the template
    // did not load.
    engine::GameObject& Get();
    // Faults with the asset system's error when the template did not load; ends as cancelled when
    // the pool is disposed while the template loads.
    engine::Task<engine::Ref<engine::GameObject>> GetAsync();
    void Return(engine::GameObject& sceneObject);
    // Makes `count` idle instances, one per frame, kept inactive while they are made.
    engine::Task<> PrewarmAsync(int count);

    // The parent object of the idle instances, made on first need.
    engine::GameObject& GetParent();

    std::size_t CountInactive() const { return pool_ != nullptr ? pool_->CountInactive() : 0; }

private:
    static engine::Task<engine::Ref<engine::GameObject>> GetAsyncCore(std::shared_ptr<AssetKeyPool> self);
    static engine::Task<> PrewarmCore(std::shared_ptr<AssetKeyPool> self, int count,
                                      engine::CancellationToken disposed);

    void StartTemplateLoad();
    // Makes the object pool once the template is there; throws when it did not load.
    EngineObjectPool& RequirePool();

    engine::Ref<engine::GameObject> parent_;
    engine::CancellationTokenSource disposeCts_;
    engine::CancellationToken disposeToken_;
    std::function<void(engine::GameObject&)> onObjectCreate_;
    std::function<void(AssetKeyPool&)> onPoolDestroy_;
    engine::AsyncOperationHandle<std::shared_ptr<engine::GameObjectTemplate>> templateHandle_;
    bool templateRequested_ = false;
    std::unique_ptr<EngineObjectPool> pool_;
    engine::Ref<engine::GameObject> myRoot_;
    std::string key_;
    engine::Disposable parentSubscription_;
    bool disposed_ = false;
};

}  // namespace framework
