// A node of the scene hierarchy: a name, an active flag, a tag and a layer, a transform, an
// ordered list of components and an ordered list of children. Root objects are owned by their
// scene, children by their parent, components by their object; everybody else holds a `Ref`.
//
// Active in hierarchy means the object, every ancestor and its scene are active. Hierarchy walks
// (GetComponentsInChildren and friends, scene searches) go depth first, pre-order, children in
// sibling order and components in their order on the object; the active-only walks skip inactive
// objects with everything below them but still report disabled behaviours of active objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectList.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
namespace detail {
struct Lifecycle;

// Hands the owner to the Component constructor while AddComponent builds a component.
class ComponentConstruction {
public:
    explicit ComponentConstruction(GameObject& owner);
    ~ComponentConstruction();
    ComponentConstruction(const ComponentConstruction&) = delete;
    ComponentConstruction& operator=(const ComponentConstruction&) = delete;
    static GameObject* Current();

private:
    GameObject* previous_;
};

// Which of the per-frame hooks a component class overrides, found at compile time so that classes
// without them never enter the frame walks. A class the probe cannot look into (a final class, or
// one that hides the hook) is taken to override both.
enum HookUse : std::uint8_t { UsesUpdate = 1, UsesLateUpdate = 2, UsesBoth = 3 };

template <class T>
struct HookProbe : T {
    static constexpr std::uint8_t Uses() {
        std::uint8_t uses = 0;
        if constexpr (requires { &HookProbe::Update; }) {
            if constexpr (!std::is_same_v<decltype(&HookProbe::Update), void (Component::*)()>) {
                uses |= UsesUpdate;
            }
        } else {
            uses |= UsesUpdate;
        }
        if constexpr (requires { &HookProbe::LateUpdate; }) {
            if constexpr (!std::is_same_v<decltype(&HookProbe::LateUpdate), void (Component::*)()>) {
                uses |= UsesLateUpdate;
            }
        } else {
            uses |= UsesLateUpdate;
        }
        return uses;
    }
};

template <class T>
constexpr std::uint8_t HookUseOf() {
    if constexpr (std::is_final_v<T>) {
        return UsesBoth;
    } else {
        return HookProbe<T>::Uses();
    }
}

template <class T>
T* CastComponent(Component* component) {
    static_assert(!std::is_same_v<std::remove_cv_t<T>, Transform>,
                  "the transform is part of the object, not a component: use GetTransform()");
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        return dynamic_cast<T*>(component);
    }
}
}  // namespace detail

class GameObject final : public Object {
public:
    // Changes whenever any object is created, destroyed, reparented, reordered, activated or
    // deactivated, or gains, loses, enables or disables a component: a cache of something derived
    // from the hierarchy (a canvas layout) compares it with the value it was built at.
    static std::uint64_t HierarchyVersion();
    static void MarkHierarchyChanged();
    // Place of the object in the depth-first walk of the loaded scenes in search order, the order
    // scene-wide finds report objects in; numbered anew after the hierarchy changed.
    std::uint32_t HierarchyOrder() const;

    // Creates an active object. Without a parent it becomes the last root of the active scene.
    static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Creates an active root object in the given scene.
    static GameObject& Create(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Cached; recomputed after a change of this object's or an ancestor's activation or parent.
    bool ActiveInHierarchy() const { return activeDirty_ ? ComputeActiveInHierarchy() : activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    // Hierarchy.
    GameObject* Parent() const { return parent_; }
    GameObject& Root();
    std::size_t ChildCount() const { return children_.Size(); }
    // Throws ArgumentOutOfRangeException for a bad index.
    GameObject& GetChild(std::size_t index) const;
    // A copy of the child list, safe to walk while the hierarchy changes.
    std::vector<GameObject*> Children() const;
    bool IsChildOf(const GameObject& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    // Clamped to the valid range, like a list insert position.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves the object under `parent` (last child), or to the roots of its scene for null.
    // With `worldPositionStays` the world position, rotation and scale are kept; otherwise the
    // local values are kept. Parenting to itself or a descendant throws ArgumentException.
    void SetParent(GameObject* parent, bool worldPositionStays = true);

    // The scene the object belongs to (its root's scene).
    Scene& GetScene() const;
    // Keeps the object's whole tree across scene loads by moving its root to the
    // "DontDestroyOnLoad" scene.
    void DontDestroyOnLoad();
    bool IsDontDestroyOnLoad() const;
    // True while the object's tree is being built inside an ObjectBuildScope.
    bool IsBuilding() const;
    // True once destruction of the object has begun.
    bool IsDestroying() const { return destroying_; }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        std::unique_ptr<T> component;
        {
            detail::ComponentConstruction construction(*this);
            component.reset(new T(std::forward<Args>(args)...));
        }
        T& added = *component;
        Attach(std::move(component), detail::HookUseOf<T>());
        return added;
    }

    std::size_t ComponentCount() const { return components_.size(); }
    std::vector<Component*> GetAllComponents() const;

    // First component that is a T (class or interface), in component order; null when none.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->IsDestroyed()) {
                if (T* match = detail::CastComponent<T>(c.get())) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& result) const {
        result = GetComponent<T>();
        return result != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        AppendComponents(result);
        return result;
    }
    // Self and descendants.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&found](const GameObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        VisitPreOrder(includeInactive, [&result](const GameObject& o) {
            o.AppendComponents(result);
            return true;
        });
        return result;
    }
    // Self, then each ancestor up to the root; the nearest match wins.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (includeInactive || o->ActiveInHierarchy()) {
                if (T* found = o->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> result;
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (includeInactive || o->ActiveInHierarchy()) {
                o->AppendComponents(result);
            }
        }
        return result;
    }

    // Depth-first pre-order walk of this object and its descendants in sibling order. The active
    // only walk skips inactive objects with their subtrees. `visit(const GameObject&)` returns
    // false to stop; the walk returns false when it was stopped. Do not change the hierarchy
    // from `visit`.
    template <class Visit>
    bool VisitPreOrder(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return true;
        }
        return VisitFrom(includeInactive, visit);
    }

private:
    friend struct detail::Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class ObjectBuildScope;
    friend class ObjectList;
    friend class Transform;

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component, std::uint8_t hookUse);
    void RemoveComponent(Component& component);
    // Takes the object out of its parent's children or its scene's roots.
    std::unique_ptr<GameObject> DetachFromOwner();
    ObjectList& OwnerList() const;
    bool ComputeActiveInHierarchy() const;
    // Marks the cached activation of this object and everything below it as stale. A stale object
    // has only stale descendants, so the walk stops at the first one already marked.
    void InvalidateActive();

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (!c->IsDestroyed()) {
                if (T* match = detail::CastComponent<T>(c.get())) {
                    out.push_back(match);
                }
            }
        }
    }
    template <class Visit>
    bool VisitFrom(bool includeInactive, Visit& visit) const {
        if (!visit(*this)) {
            return false;
        }
        return children_.ForEach([includeInactive, &visit](const GameObject& child) {
            return (!includeInactive && !child.activeSelf_) || child.VisitFrom(includeInactive, visit);
        });
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool building_ = false;
    bool destroying_ = false;
    bool destroyQueued_ = false;
    mutable bool activeDirty_ = true;
    mutable bool activeInHierarchy_ = false;
    std::uint32_t listSlot_ = 0;  // place in the owner's list
    mutable std::uint32_t hierarchyOrder_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;  // owner of this object when set
    Scene* scene_ = nullptr;        // owner when this is a root; roots only
    std::vector<std::unique_ptr<Component>> components_;
    ObjectList children_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine
