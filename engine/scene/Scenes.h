// Scenes as content: a scene is a registered builder that creates its root objects ("Bootstrap",
// "GameScene"). Loading one runs the builder into a new scene inside an ObjectBuildScope, so its
// components get OnAfterLoad first; with activation deferred nothing wakes until ActivateAsync.
// Several scenes may be open at once; objects kept across loads (DontDestroyOnLoad) survive
// unloads. Loads complete, and unloads resume their awaiters, at update timing. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

struct SceneInstance {
    Ref<Scene> scene;

    // Wakes the scene's objects (when the load deferred activation); completes at update timing.
    Task<> ActivateAsync() const;
};

class Scenes {
public:
    // Creates the scene's root objects with GameObject::Create(name, scene).
    using Builder = std::function<void(Scene& scene)>;

    static void Register(std::string key, Builder builder);
    static bool IsRegistered(std::string_view key);
    static void ClearRegistrations();

    // Loads the scene of the key. Single unloads every other loaded scene first. A key with no
    // builder logs an error and returns an empty handle. `priority` is accepted for callers that
    // pass one; loads here run one at a time anyway. Releasing the handle unloads the scene.
    static AsyncOperationHandle<SceneInstance> LoadSceneAsync(const std::string& key,
                                                              LoadSceneMode mode = LoadSceneMode::Additive,
                                                              bool activateOnLoad = true, int priority = 100);

    // Destroys the scene's objects now (their OnDestroy and disposals run) and completes at the
    // next update step. An unknown name faults the task with InvalidOperationException.
    static Task<> UnloadSceneAsync(std::string_view name);
    static Task<> UnloadSceneAsync(Scene& scene);
    static Task<> UnloadSceneAsync(const AsyncOperationHandle<SceneInstance>& handle);

    static void SetActiveScene(Scene& scene) { SceneManager::SetActiveScene(scene); }
    // Every object of the loaded scenes and of the kept objects, inactive ones included.
    static std::vector<GameObject*> AllObjects() { return SceneManager::FindAllObjects(true); }

    // The first live component of type T in the loaded scenes (inactive objects included), or null:
    // how a scope component of the game scene is found from outside it.
    template <class T>
    static T* FindLive() {
        for (T* component : SceneManager::FindObjectsOfType<T>(true)) {
            if (!component->IsDestroyed() && !component->GetGameObject().IsDestroying()) {
                return component;
            }
        }
        return nullptr;
    }
};

}  // namespace engine
