/*
 * Hands out instances of one template, requesting the load on first use and building the inner
 * pool only once the load has finished. Blocking and asynchronous gets share that load and meet in
 * RequirePool, which turns a failed or empty result into an exception. Prewarming draws instances
 * through the asynchronous get and gives them back together at the end. Disposal can come from the
 * owner, the destructor or the loss of the parent object, so the paths share one flag, which the
 * coroutines test again after waiting.
 */
#include "framework/pools/AssetKeyPool.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "framework/pools/OnPoolDestroyTrigger.h"

namespace framework {

// Members initialise in declaration order, so disposeCts_ must stay declared ahead of the token
// taken from it.
AssetKeyPool::AssetKeyPool(std::string assetKey, engine::Ref<engine::GameObject> poolsRoot,
                           std::function<void(engine::GameObject&)> onObjectCreate,
                           std::function<void(AssetKeyPool&)> onPoolDestroy)
    : disposeToken_(disposeCts_.Token()),
      onObjectCreate_(std::move(onObjectCreate)),
      onPoolDestroy_(std::move(onPoolDestroy)),
      myRoot_(poolsRoot),
      key_(std::move(assetKey)) {}

AssetKeyPool::~AssetKeyPool() {
    Dispose();
}

void AssetKeyPool::Dispose() {
    if (disposed_) {
        return;
    }
    // Set first, so that anything below that leads back into Dispose returns at once.
    disposed_ = true;
    // Unsubscribed before the parent is destroyed below, so the pool's own teardown is not
    // reported to the owner as an outside one.
    parentSubscription_.Dispose();
    disposeCts_.Cancel();
    disposeCts_.Dispose();
    if (pool_ != nullptr) {
        pool_->Dispose();
    }
    if (templateHandle_.IsValid()) {
        templateHandle_.Release();
    }
    // Skips a parent already on its way out, as when its destruction is what led here.
    if (engine::GameObject* parent = parent_.Get(); parent != nullptr && !parent->IsDestroying()) {
        engine::Object::Destroy(parent);
    }
}

void AssetKeyPool::StartTemplateLoad() {
    if (!templateRequested_) {
        templateRequested_ = true;
        templateHandle_ = engine::Assets::LoadAssetAsync<engine::GameObjectTemplate>(key_);
    }
}

EngineObjectPool& AssetKeyPool::RequirePool() {
    if (pool_ != nullptr) {
        return *pool_;
    }
    if (disposed_) {
        throw engine::ObjectDisposedException("AssetKeyPool");
    }
    // Tested before the null check, so the caller gets the asset system's own error and not the
    // general one below.
    if (templateHandle_.Status() == engine::AsyncOperationStatus::Failed) {
        std::rethrow_exception(templateHandle_.OperationException());
    }
    std::shared_ptr<engine::GameObjectTemplate> loaded = templateHandle_.Result();
    if (loaded == nullptr) {
        throw engine::InvalidOperationException("Failed to get an instance of '" + key_ +
                                                "': its template is not loaded");
    }
    pool_ = std::make_unique<EngineObjectPool>(key_, engine::Ref<engine::GameObject>(GetParent()),
                                               std::move(loaded), onObjectCreate_, DEFAULT_CAPACITY);
    return *pool_;
}

engine::GameObject& AssetKeyPool::Get() {
    StartTemplateLoad();
    if (!templateHandle_.IsDone()) {
        // Finishing the load here also resumes any asynchronous get waiting on it.
        templateHandle_.WaitForCompletion();
    }
    return RequirePool().Get();
}

// The static coroutine holds the pool by shared pointer across the wait, so the pool must already
// be owned by a shared_ptr when this is called.
engine::Task<engine::Ref<engine::GameObject>> AssetKeyPool::GetAsync() {
    StartTemplateLoad();
    return GetAsyncCore(shared_from_this());
}

engine::Task<engine::Ref<engine::GameObject>> AssetKeyPool::GetAsyncCore(std::shared_ptr<AssetKeyPool> self) {
    if (!self->templateHandle_.IsDone()) {
        // The wait uses its own copy, because Dispose can release the member meanwhile.
        auto handle = self->templateHandle_;
        std::exception_ptr error;
        try {
            co_await static_cast<const engine::AsyncOperationHandle<>&>(handle).Task();
        } catch (...) {
            // Held back so that the disposal test comes first: a load that fails after Dispose
            // ends as cancelled, not as a load error.
            error = std::current_exception();
        }
        if (self->disposed_) {
            throw engine::OperationCanceledException();
        }
        if (error != nullptr) {
            std::rethrow_exception(error);
        }
    }
    co_return engine::Ref<engine::GameObject>(self->RequirePool().Get());
}

void AssetKeyPool::Return(engine::GameObject& sceneObject) {
    // Before the inner pool exists nothing can have been handed out, so the call does nothing.
    if (pool_ != nullptr) {
        pool_->Return(sceneObject);
    }
}

engine::Task<> AssetKeyPool::PrewarmAsync(int count) {
    return PrewarmCore(shared_from_this(), count, disposeToken_);
}

// Holds every instance until the loop ends. Returning each at once would let the next pass draw
// the same one again, so a count of 3 could leave one idle object instead of three. A count of
// zero or less makes nothing.
engine::Task<> AssetKeyPool::PrewarmCore(std::shared_ptr<AssetKeyPool> self, int count,
                                         engine::CancellationToken disposed) {
    std::vector<engine::Ref<engine::GameObject>> made;
    bool cancelled = false;
    std::exception_ptr error;
    for (int pass = 0; pass < count && !cancelled && error == nullptr; ++pass) {
        if (disposed.IsCancellationRequested()) {
            cancelled = true;
            break;
        }
        try {
            engine::Ref<engine::GameObject> instance = co_await self->GetAsync();
            // Kept out of sight until all are made and parked.
            instance->SetActive(false);
            made.push_back(instance);
            co_await engine::NextFrame(disposed);
        } catch (const engine::OperationCanceledException&) {
            // The outcome is only noted here; the cleanup after the loop destroys the earlier
            // instances before either kind is thrown.
            cancelled = true;
        } catch (...) {
            error = std::current_exception();
        }
    }
    if (cancelled || error != nullptr || self->disposed_) {
        // The pool is gone or failing: what was made for it goes too.
        for (const auto& instance : made) {
            // Other code may have destroyed an instance during the frames spent waiting, so each
            // handle is checked before use.
            if (engine::GameObject* object = instance.Get(); object != nullptr && !object->IsDestroying()) {
                engine::Object::Destroy(object);
            }
        }
        if (error != nullptr) {
            std::rethrow_exception(error);
        }
        throw engine::OperationCanceledException();
    }
    for (const auto& instance : made) {
        if (engine::GameObject* object = instance.Get(); object != nullptr && !object->IsDestroying()) {
            self->Return(*object);
        }
    }
}

engine::GameObject& AssetKeyPool::GetParent() {
    if (engine::GameObject* parent = parent_.Get(); parent != nullptr && !parent->IsDestroying()) {
        return *parent;
    }
    // Reached again if an earlier parent was destroyed; without a live root the new one is left
    // unparented.
    engine::GameObject& parent = engine::GameObject::Create("Pool(" + key_ + ")");
    if (engine::GameObject* root = myRoot_.Get(); root != nullptr && !root->IsDestroying()) {
        parent.SetParent(root, true);
    }
    auto& trigger = parent.AddComponent<OnPoolDestroyTrigger>();
    parentSubscription_.Dispose();
    // The callback holds the pool weakly, so the subscription the pool itself keeps cannot prolong
    // its life.
    parentSubscription_ =
        trigger.OnDestroyed.Subscribe([weak = weak_from_this()](engine::GameObject* const&) {
            // Held for the call: the owner may drop its last reference to this pool while it runs.
            if (auto self = weak.lock(); self != nullptr && !self->disposed_) {
                // The owner is told before disposal, while IsDisposed is still false.
                if (self->onPoolDestroy_) {
                    self->onPoolDestroy_(*self);
                }
                self->Dispose();
            }
        });
    parent_ = parent;
    return parent;
}

}  // namespace framework
