/*
 * Keeps idle game objects of one template and lends them out through a generic ObjectPool whose
 * four callbacks are this class's private methods. Get takes an element from that pool and strikes
 * it from idle_, while Return wraps the object in a new element, lists it in idle_ and releases it
 * to the pool. idle_ thus serves as the guard against a double return and as the list that Dispose
 * walks. After Dispose, Get and Return throw.
 */
#include "framework/pools/EngineObjectPool.h"

#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "framework/pools/PoolLink.h"

namespace framework {

namespace {

// Also refuses an object whose destruction has begun although its handle still resolves.
bool IsUsable(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* target = object.Get();
    return target != nullptr && !target->IsDestroying();
}

}  // namespace

EngineObjectPool::EngineObjectPool(std::string poolKey, engine::Ref<engine::GameObject> parent,
                                   std::shared_ptr<engine::GameObjectTemplate> sourceTemplate,
                                   std::function<void(engine::GameObject&)> onCreate, std::size_t capacity)
    : poolKey_(std::move(poolKey)),
      template_(std::move(sourceTemplate)),
      parent_(parent),
      onCreate_(std::move(onCreate)) {
    if (template_ == nullptr) {
        throw engine::ArgumentNullException("template");
    }
    // The callbacks capture a raw this, so the pool must stay at one address for its whole life.
    ObjectPool<PooledSceneObject>::Settings settings;
    settings.create = [this] { return CreateFunc(); };
    settings.onGet = [this](PooledSceneObject& item) { OnGet(item); };
    settings.onRelease = [this](PooledSceneObject& item) { OnRelease(item); };
    settings.onDestroy = [this](PooledSceneObject& item) { OnDestroy(item); };
    settings.collectionCheck = true;
    settings.defaultCapacity = capacity;
    settings.maxSize = MAX_IDLE;
    myPool_.emplace(std::move(settings));
    idle_.reserve(capacity);
}

EngineObjectPool::~EngineObjectPool() {
    Dispose();
}

engine::GameObject& EngineObjectPool::Get() {
    if (!myPool_) {
        throw engine::ObjectDisposedException("EngineObjectPool");
    }
    // An idle instance destroyed from outside is dropped; the walk ends at the latest with a new one.
    while (true) {
        std::shared_ptr<PooledSceneObject> item = myPool_->Get();
        // Struck off before the test, so a rejected instance leaves the idle count too; for a new
        // instance there is nothing to erase.
        idle_.erase(item->object);
        if (IsUsable(item->object)) {
            return *item->object;
        }
    }
}

void EngineObjectPool::Return(engine::GameObject& sceneObject) {
    if (!myPool_) {
        throw engine::ObjectDisposedException("EngineObjectPool");
    }
    const engine::Ref<engine::GameObject> handle(sceneObject);
    if (idle_.contains(handle)) {
        throw engine::InvalidOperationException("Failed to return '" + sceneObject.Name() + "' to pool '" +
                                                poolKey_ + "': the object is already in the pool");
    }
    auto item = std::make_shared<PooledSceneObject>(PooledSceneObject{handle});
    // Listed before the release so that the destroy step of a full pool can drop it again.
    idle_.emplace(handle, item);
    myPool_->Release(std::move(item));
}

void EngineObjectPool::Dispose() {
    if (!myPool_) {
        return;
    }
    // Moved out first because OnDestroy erases from idle_, which would invalidate the iterator of
    // a loop running over it.
    auto idle = std::move(idle_);
    idle_.clear();
    for (auto& [handle, item] : idle) {
        OnDestroy(*item);
    }
    // The empty optional is also the disposed mark that Get, Return and a second Dispose test.
    myPool_.reset();
}

std::shared_ptr<PooledSceneObject> EngineObjectPool::CreateFunc() {
    engine::GameObject& instance = template_->Instantiate(nullptr, false);
    // The link goes on before onCreate_ runs, so the callback already finds the instance carrying
    // its key.
    instance.AddComponent<PoolLink>(poolKey_);
    if (onCreate_) {
        onCreate_(instance);
    }
    return std::make_shared<PooledSceneObject>(PooledSceneObject{engine::Ref<engine::GameObject>(instance)});
}

void EngineObjectPool::OnGet(PooledSceneObject& item) {
    if (!IsUsable(item.object)) {
        return;
    }
    item.object->SetParent(nullptr, true);
    item.object->SetActive(true);
}

void EngineObjectPool::OnRelease(PooledSceneObject& item) {
    if (!IsUsable(item.object)) {
        return;
    }
    engine::GameObject& object = *item.object;
    object.SetActive(false);
    // When the parent object is gone or going, the idle instance waits at the scene root instead.
    object.SetParent(IsUsable(parent_) ? parent_.Get() : nullptr, true);
    auto& transform = object.GetTransform();
    // Reset only after the reparenting: that call keeps the world placement and so would work out
    // new local values over an earlier reset.
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(engine::Vector3::One());
}

// Runs for a return that the full pool does not keep, where it removes the entry Return has just
// listed, and for each idle instance in Dispose.
void EngineObjectPool::OnDestroy(PooledSceneObject& item) {
    idle_.erase(item.object);
    if (IsUsable(item.object)) {
        engine::Object::Destroy(item.object.Get());
    }
}

}  // namespace framework
