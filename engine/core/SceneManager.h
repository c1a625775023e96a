// The loaded scenes: their load order, the active scene (where new root objects go), the
// "DontDestroyOnLoad" scene for objects kept across scene loads, and searches over every object.
// Searches walk the loaded scenes in load order and then the "DontDestroyOnLoad" scene, each
// scene's roots in order, each tree depth first in sibling order.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
public:
    // The scene new root objects go to; a default scene is created when no scene is loaded.
    static Scene& GetActiveScene();
    // Throws ArgumentException for the "DontDestroyOnLoad" scene or a scene that is not loaded.
    static void SetActiveScene(Scene& scene);
    // Loaded scenes in load order, without the "DontDestroyOnLoad" scene.
    static std::vector<Scene*> LoadedScenes();
    static std::size_t SceneCount();
    static Scene* GetSceneByName(std::string_view name);
    static Scene& DontDestroyOnLoadScene();

    // Moves a root object (with its tree) to the end of another scene's roots.
    // Throws ArgumentException for an object that has a parent.
    static void MoveGameObjectToScene(GameObject& object, Scene& scene);
    // Destroys every object of the scene now and frees the scene. When it was the active scene the
    // first remaining loaded scene becomes active. The "DontDestroyOnLoad" scene cannot be unloaded.
    static void UnloadScene(Scene& scene);

    // Every object in every scene, in search order.
    static std::vector<GameObject*> FindAllObjects(bool includeInactive);

    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> result;
        for (Scene* scene : SearchOrder()) {
            for (GameObject* root : scene->RootObjects()) {
                root->VisitPreOrder(includeInactive, [&result](const GameObject& o) {
                    for (T* c : o.GetComponents<T>()) {
                        result.push_back(c);
                    }
                    return true;
                });
            }
        }
        return result;
    }
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Scene* scene : SearchOrder()) {
            for (GameObject* root : scene->RootObjects()) {
                if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Destroys every scene and its objects; the player calls it on shutdown.
    static void Reset();

private:
    friend class Scene;
    friend class GameObject;
    static std::vector<Scene*> SearchOrder();
};

}  // namespace engine
