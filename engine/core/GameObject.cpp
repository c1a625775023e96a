/*
 * Implements the hierarchy: creation, ownership moves, activation and component storage. An object
 * is owned by its parent's child list or, as a root, by its scene's root list, and only roots
 * carry a scene pointer, so scene questions climb to the root first. Activation is cached and
 * marked stale downwards, then recomputed on demand upwards. Operations that change what is active
 * finish their own bookkeeping before handing over to Lifecycle. A global version counter tells
 * caches, the hierarchy numbering among them, when they are out of date.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace detail {
namespace {
// Per thread, so construction on one thread cannot supply an owner to a component built on
// another.
thread_local GameObject* constructingOwner = nullptr;
}

// Keeps the previous owner, because a component's constructor may itself call AddComponent on
// another object; the destructor then restores the outer owner.
ComponentConstruction::ComponentConstruction(GameObject& owner) : previous_(constructingOwner) {
    constructingOwner = &owner;
}
ComponentConstruction::~ComponentConstruction() {
    constructingOwner = previous_;
}
GameObject* ComponentConstruction::Current() {
    return constructingOwner;
}

}  // namespace detail

namespace {
std::uint64_t hierarchyVersion = 0;
}  // namespace

std::uint64_t GameObject::HierarchyVersion() {
    return hierarchyVersion;
}

void GameObject::MarkHierarchyChanged() {
    ++hierarchyVersion;
}

// Numbers all objects in the search order at once and reuses the result until the version moves. A
// root A with child B, followed by a root C, gives 0, 1, 2; inactive objects are counted too. The
// initial numberedAt differs from the starting version 0, so the first call always numbers.
std::uint32_t GameObject::HierarchyOrder() const {
    static std::uint64_t numberedAt = ~std::uint64_t{0};
    if (numberedAt != hierarchyVersion) {
        std::uint32_t next = 0;
        for (Scene* scene : SceneManager::SearchOrder()) {
            scene->roots_.ForEach([&next](GameObject& root) {
                root.VisitPreOrder(true, [&next](const GameObject& o) {
                    o.hierarchyOrder_ = next++;
                    return true;
                });
                return true;
            });
        }
        numberedAt = hierarchyVersion;
    }
    return hierarchyOrder_;
}

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Plain release: the hooks ran before (DestroyNow), or the whole engine is going away.
    children_.Clear();
    components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    if (parent == nullptr) {
        return Create(std::move(name), SceneManager::GetActiveScene());
    }
    detail::Lifecycle::EnsureHooks();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& object = *owned;
    // Set before the parent's list takes ownership. scene_ stays null, as it does for every
    // non-root.
    object.parent_ = parent;
    // Born into a dying tree: it never wakes and goes with the tree.
    object.destroying_ = parent->destroying_;
    parent->children_.Add(std::move(owned));
    // Only the object created here is flagged; IsBuilding finds the flag from below by climbing
    // the ancestors.
    if (ObjectBuildScope* scope = ObjectBuildScope::Current()) {
        object.building_ = true;
        scope->Record(object);
    }
    return object;
}

GameObject& GameObject::Create(std::string name, Scene& scene) {
    detail::Lifecycle::EnsureHooks();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& object = *owned;
    object.scene_ = &scene;
    scene.roots_.Add(std::move(owned));
    if (ObjectBuildScope* scope = ObjectBuildScope::Current()) {
        object.building_ = true;
        scope->Record(object);
    }
    return object;
}

bool GameObject::ComputeActiveInHierarchy() const {
    // The parent is brought up to date first, so a current object never has a stale ancestor.
    bool above =
        parent_ != nullptr ? parent_->ActiveInHierarchy() : scene_ != nullptr && scene_->IsActivated();
    // The parent must be asked even when activeSelf_ is false. Short-circuiting would leave this
    // object current under a stale parent, and a later InvalidateActive would stop at that parent
    // and never reach it. With neither parent nor scene the result is false.
    activeInHierarchy_ = activeSelf_ && above;
    activeDirty_ = false;
    return activeInHierarchy_;
}

void GameObject::InvalidateActive() {
    if (activeDirty_) {
        return;
    }
    activeDirty_ = true;
    children_.ForEach([](GameObject& child) {
        child.InvalidateActive();
        return true;
    });
}

// Activating an object below an inactive ancestor changes only its own flag; ActiveInHierarchy
// stays false. The caches are made stale before ReconcileTree so that it works from the new
// activation.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    MarkHierarchyChanged();
    InvalidateActive();
    detail::Lifecycle::ReconcileTree(*this);
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return *o;
}

GameObject& GameObject::GetChild(std::size_t index) const {
    if (index >= children_.Size()) {
        throw ArgumentOutOfRangeException("index");
    }
    return children_.At(index);
}

std::vector<GameObject*> GameObject::Children() const {
    return children_.Snapshot();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// Needs an owner: with both pointers null this would dereference a null scene, so callers check
// first.
ObjectList& GameObject::OwnerList() const {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

int GameObject::GetSiblingIndex() const {
    if (parent_ == nullptr && scene_ == nullptr) {
        return -1;
    }
    return static_cast<int>(OwnerList().IndexOf(*this));
}

void GameObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr && scene_ == nullptr) {
        return;
    }
    ObjectList& list = OwnerList();
    // The list holds at least this object, so the upper bound is never below 0. Among three
    // siblings, index 7 becomes 2 and -4 becomes 0.
    int target = std::clamp(index, 0, static_cast<int>(list.Size()) - 1);
    list.Move(*this, static_cast<std::size_t>(target));
}

void GameObject::SetAsLastSibling() {
    if (parent_ == nullptr && scene_ == nullptr) {
        return;
    }
    SetSiblingIndex(static_cast<int>(OwnerList().Size()) - 1);
}

// Returns the only owning pointer, so dropping the result destroys the object; null means it had
// no owner. The list must be looked up before parent_ and scene_ are cleared, since OwnerList
// chooses by them.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (parent_ == nullptr && scene_ == nullptr) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = OwnerList().Remove(*this);
    parent_ = nullptr;
    scene_ = nullptr;
    InvalidateActive();
    transform_.InvalidateWorld();
    return owned;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // All refusals come before the first change, so a throw here leaves the hierarchy as it was.
    // IsChildOf counts the object itself, which also covers parenting to itself.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        throw ArgumentException(
            "Failed to set the parent of '" + name_ + "': it would become its own ancestor", "parent");
    }
    if (destroying_ || (parent != nullptr && parent->destroying_)) {
        throw InvalidOperationException("Failed to set the parent of '" + name_ +
                                        "': the object or the new parent is being destroyed");
    }
    // Already in place: the same parent, or a root asked to become a root. Sibling order is left
    // alone too.
    if (parent == parent_ && (parent != nullptr || scene_ != nullptr)) {
        return;
    }
    // World values and scene are read while the old ancestors are still attached; after
    // DetachFromOwner the scene could no longer be found.
    Vector3 position = transform_.Position();
    Quaternion rotation = transform_.Rotation();
    Vector3 scale = transform_.LossyScale();
    Scene* scene = &GetScene();

    std::unique_ptr<GameObject> owned = DetachFromOwner();
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.Add(std::move(owned));
    } else {
        scene_ = scene;
        scene->roots_.Add(std::move(owned));
    }
    InvalidateActive();
    transform_.InvalidateWorld();
    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        Vector3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : Vector3::One();
        // Local scale is world scale over the new parent's, per axis: world 6 under a parent of 2
        // gives 3. A parent axis of 0 cannot be divided by, so the world value is used as the
        // local one.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    } else {
        transform_.NotifyParentChangedKeepingLocal();
    }
    // Runs last, so whatever it sets off sees the final parent and transform.
    detail::Lifecycle::ReconcileTree(*this);
}

Scene& GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    if (o->scene_ == nullptr) {
        throw InvalidOperationException("Failed to find the scene of '" + name_ + "': it is being destroyed");
    }
    return *o->scene_;
}

// Acts on the root, so calling it on a child moves the whole tree; a tree already kept is not
// moved again.
void GameObject::DontDestroyOnLoad() {
    GameObject& root = Root();
    Scene& keep = SceneManager::DontDestroyOnLoadScene();
    if (root.scene_ != &keep) {
        SceneManager::MoveGameObjectToScene(root, keep);
    }
}

bool GameObject::IsDontDestroyOnLoad() const {
    const GameObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    // Unlike GetScene, an object without a scene gives false here instead of an exception.
    return o->scene_ != nullptr && o->scene_->IsDontDestroyOnLoad();
}

bool GameObject::IsBuilding() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
        if (o->building_) {
            return true;
        }
    }
    return false;
}

// Includes components whose destruction has begun but that are still listed, which the typed
// queries skip.
std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> list;
    list.reserve(components_.size());
    for (const auto& c : components_) {
        list.push_back(c.get());
    }
    return list;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hookUse) {
    detail::Lifecycle::EnsureHooks();
    Component& added = *component;
    MarkHierarchyChanged();
    detail::Lifecycle::SetHookUse(added, hookUse);
    // Listed before Reconcile, so lookups made from there already find the new component. An
    // object being destroyed still takes ownership but skips Reconcile.
    components_.push_back(std::move(component));
    if (!destroying_) {
        detail::Lifecycle::Reconcile(added);
    }
}

void GameObject::RemoveComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&component](const auto& p) { return p.get() == &component; });
    if (it != components_.end()) {
        // Move out first: the component's destructor must not run while it is still listed.
        std::unique_ptr<Component> owned = std::move(*it);
        // Erases the emptied slot; the component itself dies when `owned` leaves this block, after
        // the version has changed. A component not in this list is ignored.
        components_.erase(it);
        MarkHierarchyChanged();
    }
}

}  // namespace engine
