/*
 * Maps ids to object handles, where the first holder of an id keeps it until the id is
 * unregistered. The calls that take an object gather its IdComponents into a buffer and pass each
 * id on to the string versions. The buffer is a member reused between calls, so those two calls
 * must not nest or overlap.
 */
#include "framework/ids/SceneObjectIdService.h"

#include "engine/base/Log.h"
#include "framework/ids/IdComponent.h"

namespace framework {

SceneObjectIdService::SceneObjectIdService() {
    objects_.reserve(INITIAL_CAPACITY);
    componentsBuffer_.reserve(BUFFER_CAPACITY);
}

void SceneObjectIdService::Register(const std::string& id, engine::GameObject& sceneObject) {
    // try_emplace leaves a present entry untouched: registering "a" for B after A keeps A and goes
    // on to the two error logs.
    auto [it, added] = objects_.try_emplace(id, engine::Ref<engine::GameObject>(sceneObject));
    if (added) {
        return;
    }
    engine::Log::Error("[IdSystem] Failed to register object. Id " + id + " already exists",
                       sceneObject.Name());
    // A destroyed holder gives null here, yet its entry still blocks the id.
    const engine::GameObject* existing = it->second.Get();
    const std::string existingName = existing != nullptr ? existing->Name() : std::string("(destroyed)");
    engine::Log::Error("[IdSystem] The existing object is " + existingName, existingName);
}

void SceneObjectIdService::Register(engine::GameObject& sceneObject) {
    CollectIdComponents(sceneObject);
    if (componentsBuffer_.empty()) {
        engine::Log::Error("[IdSystem] Failed to register object. IdComponent not found", sceneObject.Name());
        return;
    }
    for (IdComponent* component : componentsBuffer_) {
        // A component without an asset has an empty id, which must not become a key.
        if (component->HasIdAsset()) {
            Register(component->Id(), sceneObject);
        }
    }
    // Drops the raw pointers so that none is kept past the call; the capacity stays for the next
    // one.
    componentsBuffer_.clear();
}

void SceneObjectIdService::Unregister(engine::GameObject& sceneObject) {
    CollectIdComponents(sceneObject);
    if (componentsBuffer_.empty()) {
        engine::Log::Error("[IdSystem] Failed to unregister object. IdComponent not found",
                           sceneObject.Name());
        return;
    }
    for (IdComponent* component : componentsBuffer_) {
        if (component->HasIdAsset()) {
            Unregister(component->Id());
        }
    }
    componentsBuffer_.clear();
}

void SceneObjectIdService::Unregister(const std::string& id) {
    objects_.erase(id);
}

bool SceneObjectIdService::TryGet(const std::string& id, engine::Ref<engine::GameObject>& sceneObject) const {
    auto it = objects_.find(id);
    if (it == objects_.end()) {
        // Clears the caller's handle, so a miss cannot leave an earlier result in it.
        sceneObject = nullptr;
        return false;
    }
    sceneObject = it->second;
    return true;
}

void SceneObjectIdService::CollectIdComponents(const engine::GameObject& sceneObject) {
    componentsBuffer_.clear();
    for (IdComponent* component : sceneObject.GetComponents<IdComponent>()) {
        componentsBuffer_.push_back(component);
    }
}

}  // namespace framework
