/*
 * Routes gets, returns and prewarms by asset key to one AssetKeyPool per key, made on first use. A
 * new pool is given two callbacks: one injects services into an instance, the other removes the
 * pool from the map once its parent object is gone. A return takes no key and finds its pool
 * through the PoolLink on the object. Dispose empties the map, disposes the pools and cancels the
 * token that a running batch prewarm checks.
 */
#include "framework/pools/SceneObjectPoolService.h"

#include <utility>
#include <vector>

#include "engine/async/FrameWaits.h"
#include "engine/base/Log.h"
#include "framework/di/ContainerExtensions.h"
#include "framework/pools/PoolLink.h"

namespace framework {

namespace {

// Takes its arguments by value, since the coroutine can outlive the caller's variables. The parent
// is tested after the wait: if it was destroyed meanwhile, or none was given, the instance stays
// at the scene root.
engine::Task<engine::Ref<engine::GameObject>> MoveUnder(engine::Task<engine::Ref<engine::GameObject>> get,
                                                        engine::Ref<engine::GameObject> parent) {
    engine::Ref<engine::GameObject> instance = co_await get;
    if (engine::GameObject* object = instance.Get(); object != nullptr && parent.IsAlive()) {
        object->SetParent(parent.Get(), false);
    }
    co_return instance;
}

}  // namespace

SceneObjectPoolService::SceneObjectPoolService(std::shared_ptr<engine::IObjectResolver> resolver)
    : resolver_(std::move(resolver)), disposeToken_(disposeCts_.Token()) {
    pools_.reserve(INITIAL_KEY_CAPACITY);
    onPullDestroyedAction_ = [this](AssetKeyPool& pool) { OnPoolDestroyed(pool); };
    injectAction_ = [this](engine::GameObject& instance) { InjectInstance(instance); };
    poolsRoot_ = engine::GameObject::Create("Pools");
}

SceneObjectPoolService::~SceneObjectPoolService() {
    // Pools made after an earlier disposal hold no callback, but still need disposing.
    Dispose();
}

// Callers should not keep the reference, because the map holds an owning pointer that
// OnPoolDestroyed and Dispose drop.
AssetKeyPool& SceneObjectPoolService::GetPool(const std::string& key) {
    auto it = pools_.find(key);
    if (it == pools_.end()) {
        it = pools_
                 .emplace(key, std::make_shared<AssetKeyPool>(key, poolsRoot_, injectAction_,
                                                              onPullDestroyedAction_))
                 .first;
    }
    return *it->second;
}

void SceneObjectPoolService::OnPoolDestroyed(AssetKeyPool& pool) {
    auto it = pools_.find(pool.Key());
    // The address is compared as well as the key, so a late report from a replaced pool does not
    // erase its successor.
    if (it != pools_.end() && it->second.get() == &pool) {
        pools_.erase(it);
    }
}

void SceneObjectPoolService::InjectInstance(engine::GameObject& instance) {
    if (resolver_ != nullptr) {
        ContainerExtensions::InjectComponents(*resolver_, instance);
    }
}

engine::Task<engine::Ref<engine::GameObject>> SceneObjectPoolService::GetAsync(const std::string& key) {
    return GetPool(key).GetAsync();
}

engine::Task<engine::Ref<engine::GameObject>> SceneObjectPoolService::GetAsync(const std::string& key,
                                                                               engine::Transform* parent) {
    // Turned into a handle at once, as the raw pointer may dangle by the time the instance is
    // ready.
    engine::Ref<engine::GameObject> parentObject = parent != nullptr ? &parent->GetGameObject() : nullptr;
    return MoveUnder(GetAsync(key), parentObject);
}

engine::Ref<engine::GameObject> SceneObjectPoolService::Get(const std::string& key) {
    return GetPool(key).Get();
}

engine::Ref<engine::GameObject> SceneObjectPoolService::Get(const std::string& key,
                                                            engine::Transform* parent) {
    engine::GameObject& instance = GetPool(key).Get();
    if (parent != nullptr) {
        instance.SetParent(&parent->GetGameObject(), false);
    }
    return instance;
}

void SceneObjectPoolService::Return(const engine::Ref<engine::GameObject>& sceneObject) {
    engine::GameObject* object = sceneObject.Get();
    if (disposed_ || object == nullptr || object->IsDestroying()) {
        return;
    }
    if (auto* link = object->GetComponent<PoolLink>()) {
        // The key alone decides: an instance from a forgotten pool is handed to whichever pool was
        // made later for the same key.
        if (auto it = pools_.find(link->MyPoolKey()); it != pools_.end()) {
            it->second->Return(*object);
            return;
        }
    }
    engine::Log::Error("Cannot return object to pool " + object->Name(), object->Name());
}

engine::Task<> SceneObjectPoolService::PrewarmAsync(const std::string& key, int count) {
    return GetPool(key).PrewarmAsync(count);
}

// Owns a copy of the configuration, so the caller's may die early and each `key` stays valid
// across the waits. One key is finished before the next starts, with a frame's wait between them.
engine::Task<> SceneObjectPoolService::PrewarmAsync(SceneObjectPoolService* self, PrewarmConfig prewarmConfig,
                                                    engine::CancellationToken disposed) {
    for (const auto& [key, count] : prewarmConfig) {
        // The service is touched only while it is not disposed; disposal comes before its end.
        if (disposed.IsCancellationRequested()) {
            co_return;
        }
        co_await self->PrewarmAsync(key, count);
        co_await engine::NextFrame(disposed);
        if (disposed.IsCancellationRequested()) {
            co_return;
        }
    }
}

void SceneObjectPoolService::Prewarm(const std::string& key, int count) {
    PrewarmAsync(key, count).Forget();
}

void SceneObjectPoolService::Prewarm(const PrewarmConfig& prewarmConfig) {
    PrewarmAsync(this, prewarmConfig, disposeToken_).Forget();
}

void SceneObjectPoolService::Dispose() {
    onPullDestroyedAction_ = nullptr;
    // Moved out before the loop, so a pool that reports its destruction while being disposed finds
    // an empty map and cannot disturb the one being walked.
    auto pools = std::move(pools_);
    pools_.clear();
    for (auto& [key, pool] : pools) {
        pool->Dispose();
    }
    // The pools above are handled on every call, since a get after disposal can make new ones; the
    // token source is cancelled and disposed just once.
    if (!disposed_) {
        disposed_ = true;
        disposeCts_.Cancel();
        disposeCts_.Dispose();
    }
}

}  // namespace framework
