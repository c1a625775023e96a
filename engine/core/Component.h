// Components give game objects their behaviour. An object owns its components in the order they
// were added; the engine calls their hooks:
//   Awake       once, when the object is first active in the hierarchy (at AddComponent when it
//               already is; a component of an inactive object waits for its first activation).
//   OnEnable    each time the component becomes effectively enabled: its object is active in the
//               hierarchy and, for a Behaviour, the behaviour is enabled.
//   Start       once, at the start of the next Update phase after the first OnEnable, before the
//               component's first Update.
//   Update, LateUpdate   every frame while effectively enabled (after Start).
//   OnDisable   each time it stops being effectively enabled, and before destruction.
//   OnDestroy   once, when the component or its object is destroyed (only if it was awake); the
//               destruction token is cancelled just before it.
//   OnAfterLoad once, for components of a tree built inside an `ObjectBuildScope`, before any Awake.
//   OnApplicationPause/Focus/Quit   to components that are effectively enabled and awake.
// An exception thrown by a hook is logged and does not stop the engine or the other hooks.
//
// Components are created only through `GameObject::AddComponent<T>(args...)`; their constructor may
// already call `GetGameObject()`.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/CancellationToken.h"
#include "engine/core/ComponentPool.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
namespace detail {
struct Lifecycle;
}

class Component : public Object {
public:
    ~Component() override;

    // Components of one size share slabs (ComponentPool.h); over-aligned ones use the heap.
    static void* operator new(std::size_t size) { return detail::AllocateComponent(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        detail::FreeComponent(block, size);
    }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    // The name of the owning object.
    const std::string& Name() const;
    // Runtime class name for logs: the declared ENGINE_TYPE_NAME, else the class name without
    // its namespaces ("SampleComponent").
    std::string TypeName() const;

    // Cancelled when this component is destroyed (alone or with its object), before its OnDestroy.
    CancellationToken DestroyCancellationToken();

    // Awake has run / Start has run / OnDestroy is running or has run.
    bool IsAwake() const { return awake_; }
    bool IsStarted() const { return started_; }
    bool IsDestroyed() const { return destroyed_; }
    // Destruction has begun (alone or with its object); true from before its OnDisable.
    bool IsDestroying() const { return destroying_; }
    // Effectively enabled: OnEnable has run and OnDisable has not since (object active in the
    // hierarchy, behaviour enabled, not being built or destroyed).
    bool IsActiveAndEnabled() const;

    // The same queries as on the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

protected:
    Component();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAfterLoad() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    // Own enabled flag; only Behaviour exposes it.
    bool EnabledSelf() const { return enabled_; }
    void SetEnabledSelf(bool enabled);

private:
    friend struct detail::Lifecycle;

    GameObject* gameObject_;  // the owner; it outlives its components
    std::optional<CancellationTokenSource> destroySource_;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledDelivered_ = false;  // OnEnable ran and OnDisable has not yet
    bool afterLoaded_ = false;
    bool registered_ = false;  // has an enable order for Update / LateUpdate
    bool destroying_ = false;  // destruction has begun (immediate or at the end of the frame)
    bool destroyed_ = false;   // the destroy steps have begun: token cancelled, OnDestroy next
    bool destroyHookCalled_ = false;
    bool destroyQueued_ = false;
    std::uint8_t hookUse_ = 0xff;  // which of Update and LateUpdate the class overrides
    std::uint8_t inWalks_ = 0;     // which walks list it now
    std::uint32_t walkSlots_[2] = {0, 0};
    std::uint64_t enableOrder_ = 0;  // when it was first enabled
};

}  // namespace engine

#include "engine/core/GameObject.h"
