// Searches and small conveniences over scene objects and their components. "Whole object" means
// the object itself, its descendants and its ancestors: a component can find a sibling part that
// sits above or below it in the hierarchy without knowing which.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace framework {

class SceneObjectExtensions {
public:
    // The object's own T; else the first T among its active descendants (depth first); else the
    // nearest T among its active ancestors; else null.
    template <class T>
    static T* FindComponentInWholeObject(const engine::GameObject& object) {
        if (T* own = object.GetComponent<T>()) {
            return own;
        }
        if (T* below = object.GetComponentInChildren<T>(false)) {
            return below;
        }
        return object.GetComponentInParent<T>(false);
    }
    template <class T>
    static T* FindComponentInWholeObject(const engine::Component& component) {
        return FindComponentInWholeObject<T>(component.GetGameObject());
    }

    // Clears `result`, then lists the T of the object and its ancestors, then those of the object
    // and its descendants; the object's own components therefore appear twice.
    template <class T>
    static void GetComponentsInWholeObject(const engine::GameObject& object, std::vector<T*>& result,
                                           bool includeInactive) {
        result.clear();
        const auto above = object.GetComponentsInParent<T>(includeInactive);
        result.insert(result.end(), above.begin(), above.end());
        const auto below = object.GetComponentsInChildren<T>(includeInactive);
        result.insert(result.end(), below.begin(), below.end());
    }
    template <class T>
    static void GetComponentsInWholeObject(const engine::Component& component, std::vector<T*>& result,
                                           bool includeInactive) {
        GetComponentsInWholeObject<T>(component.GetGameObject(), result, includeInactive);
    }

    // Fills an empty (or no longer alive) reference from the owner's whole object while the owner
    // is not being destroyed; a live reference is left as it is.
    template <class T>
    static void BakeComponentIfExist(const engine::Component& owner, engine::Ref<T>& reference) {
        if (owner.IsDestroyed() || owner.GetGameObject().IsDestroying()) {
            return;
        }
        if (!reference.IsAlive()) {
            reference = engine::Ref<T>(FindComponentInWholeObject<T>(owner));
        }
    }

    template <class T>
    static T& GetOrAddComponent(engine::GameObject& object) {
        if (T* existing = object.GetComponent<T>()) {
            return *existing;
        }
        return object.AddComponent<T>();
    }
    template <class T>
    static T& GetOrAddComponent(const engine::Component& component) {
        return GetOrAddComponent<T>(component.GetGameObject());
    }
    template <class T>
    static T& GetOrAddComponent(const engine::Transform& transform) {
        return GetOrAddComponent<T>(transform.GetGameObject());
    }

    // The names from the root ancestor down to the object, joined with '/': "Root/Panel/Button".
    static std::string GetHierarchyPath(const engine::GameObject& object);
};

}  // namespace framework
