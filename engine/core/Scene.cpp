/*
 * Wakes a scene created asleep and hands out its roots as a copied list.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"

namespace engine {

Scene::Scene(std::string name, bool activated, bool dontDestroyOnLoad)
    : name_(std::move(name)), activated_(activated), dontDestroyOnLoad_(dontDestroyOnLoad) {}

Scene::~Scene() = default;

void Scene::Activate() {
    if (activated_) {
        return;
    }
    activated_ = true;
    GameObject::MarkHierarchyChanged();
    for (GameObject* root : RootObjects()) {
        root->InvalidateActive();
    }
    // A second pass, so that all the roots have dropped their old active state before the first
    // object hook runs.
    for (GameObject* root : RootObjects()) {
        detail::Lifecycle::ReconcileTree(*root);
    }
}

std::vector<GameObject*> Scene::RootObjects() const {
    return roots_.Snapshot();
}

}  // namespace engine
