// Loads assets and instantiates object templates by asset key, remembering every handle it takes so
// that its scope's content goes away with the scope. One per scope.
//
// Blocking forms (`Instantiate`, `LoadAsset`) finish the asset-system work on the spot and answer
// null when it failed; `Instantiate<T>` throws the asset system's error instead, having no object.
// Asynchronous forms return at once; their task faults with the asset system's error. An
// asynchronous instantiation still running when the manager is disposed answers null, and its
// instance is destroyed. `LoadAssetAsync` does not look at disposal.
//
// A template whose root lacks the requested component gives null, and the instance made for it is
// released at once rather than left in the scene untracked by its caller.
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Assets.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace framework {

class IRuntimeAssetManager {
    ENGINE_TYPE_NAME(IRuntimeAssetManager)
public:
    virtual ~IRuntimeAssetManager() = default;

    virtual engine::Ref<engine::GameObject> Instantiate(const std::string& assetPath,
                                                        engine::Transform* parent) = 0;
    virtual engine::Ref<engine::GameObject> Instantiate(const std::string& assetPath) = 0;
    virtual engine::Task<engine::Ref<engine::GameObject>> InstantiateAsync(const std::string& assetPath,
                                                                           engine::Transform* parent) = 0;
    virtual engine::Task<engine::Ref<engine::GameObject>> InstantiateAsync(const std::string& assetPath) = 0;

    template <class T>
    engine::Ref<T> Instantiate(const std::string& assetPath, engine::Transform* parent) {
        auto handle = StartInstantiation(assetPath, parent);
        engine::Ref<engine::GameObject> instance = handle.WaitForCompletion();
        if (!instance) {
            if (auto error = handle.OperationException()) {
                std::rethrow_exception(error);
            }
            throw engine::InvalidOperationException("Failed to instantiate '" + assetPath +
                                                    "': no object was made");
        }
        return TakeComponent<T>(instance);
    }
    template <class T>
    engine::Ref<T> Instantiate(const std::string& assetPath) {
        return Instantiate<T>(assetPath, nullptr);
    }
    template <class T>
    engine::Task<engine::Ref<T>> InstantiateAsync(const std::string& assetPath, engine::Transform* parent) {
        return ComponentOf<T>(InstantiateAsync(assetPath, parent));
    }
    template <class T>
    engine::Task<engine::Ref<T>> InstantiateAsync(const std::string& assetPath) {
        return InstantiateAsync<T>(assetPath, nullptr);
    }

    // Destroys the instance through the asset system, which drops its template reference.
    virtual void ReleaseInstance(engine::GameObject& instance) = 0;
    template <class T>
    void ReleaseInstance(T& instance) {
        ReleaseInstance(instance.GetGameObject());
    }

    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetPath) {
        auto handle = engine::Assets::LoadAssetAsync<T>(assetPath);
        TrackLoad(handle);
        return handle.WaitForCompletion();
    }
    template <class T>
    engine::Task<std::shared_ptr<T>> LoadAssetAsync(const std::string& assetPath) {
        auto handle = engine::Assets::LoadAssetAsync<T>(assetPath);
        TrackLoad(handle);
        return handle.Task();
    }
    // Drops one reference to a loaded asset.
    template <class T>
    void ReleaseAsset(const std::shared_ptr<T>& asset) {
        if (asset != nullptr) {
            ReleaseLoadedAsset(*asset);
        }
    }

protected:
    // The instantiation behind every form, tracked for release at disposal.
    virtual engine::AsyncOperationHandle<engine::Ref<engine::GameObject>> StartInstantiation(
        const std::string& assetPath, engine::Transform* parent) = 0;
    virtual void TrackLoad(const engine::AsyncOperationHandle<>& handle) = 0;
    virtual void ReleaseLoadedAsset(const engine::ContentObject& asset) = 0;

private:
    // The first T on the instance's root; without one the instance is released and null returned.
    template <class T>
    static engine::Ref<T> TakeComponent(const engine::Ref<engine::GameObject>& instance) {
        engine::GameObject* object = instance.Get();
        if (object == nullptr) {
            return nullptr;
        }
        if (T* component = object->GetComponent<T>()) {
            return engine::Ref<T>(component);
        }
        engine::Assets::ReleaseInstance(*object);
        return nullptr;
    }
    // Static, so that it never touches a manager that went away while the instantiation ran.
    template <class T>
    static engine::Task<engine::Ref<T>> ComponentOf(
        engine::Task<engine::Ref<engine::GameObject>> instantiation) {
        engine::Ref<engine::GameObject> instance = co_await instantiation;
        co_return TakeComponent<T>(instance);
    }
};

}  // namespace framework
