/*
 * Owns the scenes and tears them down while object hooks may still be running. Everything hangs on
 * one function-local state: the list of loaded scenes, the kept scene and a pointer to the active
 * one. Creating a scene adds it to the list, and unloading marks it, picks a new active scene,
 * destroys its roots and only then frees it. Because hooks can change scenes halfway through, the
 * loops walk copies and recheck their targets through Ref.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

constexpr const char* kDefaultSceneName = "Main";
constexpr const char* kKeptSceneName = "DontDestroyOnLoad";
// Hooks of destroyed objects may create new roots in a scene that is going away; they are
// destroyed too, for at most this many rounds.
constexpr int kMaxUnloadRounds = 64;

// Scenes are held by unique_ptr, so a Scene reference stays valid when the vector grows. The
// active pointer owns nothing and is null while no scene is loaded.
struct SceneState {
    std::vector<std::unique_ptr<Scene>> loaded;  // load order
    std::unique_ptr<Scene> kept;
    Scene* active = nullptr;
};

SceneState& State() {
    static SceneState state;
    return state;
}

// Each round takes a fresh copy of the roots. If a destroyed root's hook creates one new root,
// round 0 removes the first and round 1 the second.
void DestroyRoots(Scene& scene) {
    Ref<Scene> ref(scene);
    for (int round = 0; round < kMaxUnloadRounds && ref && scene.RootCount() > 0; ++round) {
        for (GameObject* root : scene.RootObjects()) {
            // Destroying an earlier root may already have freed this one, so the copied pointer is
            // checked before use.
            Ref<GameObject> rootRef(root);
            if (rootRef) {
                Object::DestroyImmediate(root);
            }
        }
    }
}

}  // namespace

// Defined here, not in Scene.cpp, so the scene list stays private to this file.
Scene& Scene::Create(std::string name, bool activate) {
    detail::Lifecycle::EnsureHooks();
    SceneState& s = State();
    std::unique_ptr<Scene> scene(new Scene(std::move(name), activate, false));
    Scene& created = *scene;
    s.loaded.push_back(std::move(scene));
    // Only the first scene becomes active by itself; later ones wait for SetActiveScene or for the
    // active scene to be unloaded.
    if (s.active == nullptr) {
        s.active = &created;
    }
    return created;
}

Scene& SceneManager::GetActiveScene() {
    SceneState& s = State();
    if (s.active == nullptr) {
        // Create also stores the new scene as active, so the next call returns the same one.
        return Scene::Create(kDefaultSceneName);
    }
    return *s.active;
}

void SceneManager::SetActiveScene(Scene& scene) {
    SceneState& s = State();
    auto it =
        std::find_if(s.loaded.begin(), s.loaded.end(), [&scene](const auto& p) { return p.get() == &scene; });
    // The kept scene fails the first test because it is not in the list. A scene being unloaded is
    // still in the list and fails the second.
    if (it == s.loaded.end() || !scene.IsLoaded()) {
        throw ArgumentException(
            "Failed to set the active scene '" + scene.Name() + "': the scene is not loaded", "scene");
    }
    s.active = &scene;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> list;
    for (const auto& p : State().loaded) {
        if (p->IsLoaded()) {
            list.push_back(p.get());
        }
    }
    return list;
}

std::size_t SceneManager::SceneCount() {
    return LoadedScenes().size();
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* scene : LoadedScenes()) {
        if (scene->Name() == name) {
            return scene;
        }
    }
    return nullptr;
}

Scene& SceneManager::DontDestroyOnLoadScene() {
    SceneState& s = State();
    if (!s.kept) {
        detail::Lifecycle::EnsureHooks();
        s.kept.reset(new Scene(kKeptSceneName, true, true));
    }
    return *s.kept;
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene& scene) {
    if (object.Parent() != nullptr) {
        throw ArgumentException("Failed to move '" + object.Name() + "' to scene '" + scene.Name() +
                                    "': only root objects can move between scenes",
                                "object");
    }
    if (object.scene_ == &scene) {
        return;
    }
    // The object is owned by this local between leaving its old owner and joining the new roots.
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    object.scene_ = &scene;
    scene.roots_.Add(std::move(owned));
    // The two scenes may differ in activation, so the cached active state is dropped before the
    // tree is reconciled with it.
    object.InvalidateActive();
    detail::Lifecycle::ReconcileTree(object);
}

void SceneManager::UnloadScene(Scene& scene) {
    SceneState& s = State();
    if (scene.IsDontDestroyOnLoad()) {
        throw ArgumentException("Failed to unload scene '" + scene.Name() + "': it holds the kept objects",
                                "scene");
    }
    if (!scene.loaded_) {
        return;  // already being unloaded
    }
    // Cleared before any object is destroyed, so a hook that unloads the same scene again returns
    // early and LoadedScenes already leaves it out.
    scene.loaded_ = false;
    if (s.active == &scene) {
        // The active scene changes before the hooks run, so new roots they create go elsewhere.
        // With no other scene left it stays null, and GetActiveScene makes a default one on
        // demand.
        s.active = nullptr;
        for (const auto& p : s.loaded) {
            if (p.get() != &scene && p->IsLoaded()) {
                s.active = p.get();
                break;
            }
        }
    }
    Ref<Scene> ref(scene);
    DestroyRoots(scene);
    // A hook may have called Reset, which frees this scene too; the reference must not be used
    // after that.
    if (!ref) {
        return;
    }
    auto it =
        std::find_if(s.loaded.begin(), s.loaded.end(), [&scene](const auto& p) { return p.get() == &scene; });
    if (it != s.loaded.end()) {
        // Taken out of the list first, so the scene is destroyed at the end of this block, when
        // the list no longer holds it.
        std::unique_ptr<Scene> owned = std::move(*it);
        s.loaded.erase(it);
    }
}

std::vector<Scene*> SceneManager::SearchOrder() {
    std::vector<Scene*> order = LoadedScenes();
    if (State().kept) {
        order.push_back(State().kept.get());
    }
    return order;
}

std::vector<GameObject*> SceneManager::FindAllObjects(bool includeInactive) {
    std::vector<GameObject*> result;
    for (Scene* scene : SearchOrder()) {
        for (GameObject* root : scene->RootObjects()) {
            root->VisitPreOrder(includeInactive, [&result](const GameObject& o) {
                result.push_back(const_cast<GameObject*>(&o));
                return true;
            });
        }
    }
    return result;
}

void SceneManager::Reset() {
    SceneState& s = State();
    for (int round = 0; round < kMaxUnloadRounds && !s.loaded.empty(); ++round) {
        // UnloadScene erases from the loaded list, so the round walks a copy. Scenes that hooks
        // create meanwhile are picked up by the next round.
        std::vector<Scene*> scenes;
        for (const auto& p : s.loaded) {
            scenes.push_back(p.get());
        }
        for (Scene* scene : scenes) {
            Ref<Scene> ref(scene);
            if (ref) {
                scene->loaded_ = true;  // lets UnloadScene run even for a half-unloaded scene
                UnloadScene(*scene);
            }
        }
    }
    if (s.kept) {
        DestroyRoots(*s.kept);
        s.kept.reset();
    }
    // Whatever hooks created in the last rounds is released without hooks.
    s.loaded.clear();
    s.active = nullptr;
}

}  // namespace engine
