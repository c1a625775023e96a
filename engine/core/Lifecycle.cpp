#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/SceneManager.h"

namespace engine::detail {
namespace {

// Hooks that re-queue work (a Start that enables another component, an OnDestroy that destroys
// another object) are served in the same pass up to this many rounds; the rest waits a frame.
constexpr int kMaxRounds = 64;

struct LifecycleState {
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Component>> updatables;  // in the order they were first enabled
    std::vector<Ref<Object>> destroyQueue;
    std::uint64_t hooksEpoch = ~std::uint64_t{0};
    bool updating = false;
};

LifecycleState& State() {
    static LifecycleState state;
    return state;
}

template <class Call>
void Guarded(Component& component, Call&& call) {
    Ref<Component> ref(component);
    try {
        call();
    } catch (const std::exception& error) {
        Log::Exception(error, ref ? std::string_view(ref->Name()) : std::string_view());
    } catch (...) {
        Log::Error("Failed to run a component hook: unknown error",
                   ref ? std::string_view(ref->Name()) : std::string_view());
    }
}

std::vector<Ref<GameObject>> TreeOf(GameObject& root) {
    std::vector<Ref<GameObject>> tree;
    root.VisitPreOrder(true, [&tree](const GameObject& o) {
        tree.emplace_back(const_cast<GameObject*>(&o));
        return true;
    });
    return tree;
}

std::vector<Ref<Component>> ComponentsOf(GameObject& object) {
    std::vector<Ref<Component>> list;
    for (Component* c : object.GetAllComponents()) {
        list.emplace_back(c);
    }
    return list;
}

}  // namespace

void Lifecycle::Invoke(Component& component, void (Component::*hook)()) {
    Guarded(component, [&] { (component.*hook)(); });
}

void Lifecycle::Invoke(Component& component, void (Component::*hook)(bool), bool value) {
    Guarded(component, [&] { (component.*hook)(value); });
}

void Lifecycle::EnsureHooks() {
    LifecycleState& s = State();
    if (s.hooksEpoch == PlayerLoop::Epoch()) {
        return;
    }
    s.hooksEpoch = PlayerLoop::Epoch();
    PlayerLoop::Add(LoopPhase::Update, LoopSlot::Components, [] {
        RunStarts();
        RunUpdates();
    });
    PlayerLoop::Add(LoopPhase::LateUpdate, LoopSlot::Components, [] { RunLateUpdates(); });
    PlayerLoop::Add(LoopPhase::EndOfFrame, LoopSlot::Destruction, [] { RunDestroyQueue(); });
}

void Lifecycle::Reset() {
    LifecycleState& s = State();
    s.startQueue.clear();
    s.updatables.clear();
    s.destroyQueue.clear();
    s.hooksEpoch = ~std::uint64_t{0};
}

void Lifecycle::Reconcile(Component& c) {
    if (c.destroying_) {
        return;
    }
    GameObject& object = *c.gameObject_;
    if (object.IsBuilding()) {
        return;
    }
    Ref<Component> ref(c);
    bool active = object.ActiveInHierarchy();
    if (active && !c.awake_) {
        c.awake_ = true;
        Invoke(c, &Component::Awake);
        if (!ref || c.destroying_) {
            return;
        }
        active = object.ActiveInHierarchy();
    }
    bool should = active && c.awake_ && c.enabled_;
    if (should && !c.enabledDelivered_) {
        c.enabledDelivered_ = true;
        LifecycleState& s = State();
        if (!c.registered_) {
            c.registered_ = true;
            s.updatables.emplace_back(c);
        }
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            s.startQueue.emplace_back(c);
        }
        Invoke(c, &Component::OnEnable);
    } else if (!should && c.enabledDelivered_) {
        c.enabledDelivered_ = false;
        Invoke(c, &Component::OnDisable);
    }
}

void Lifecycle::ReconcileTree(GameObject& root) {
    for (const Ref<GameObject>& objectRef : TreeOf(root)) {
        GameObject* object = objectRef.Get();
        if (object == nullptr) {
            continue;
        }
        for (const Ref<Component>& componentRef : ComponentsOf(*object)) {
            if (Component* c = componentRef.Get()) {
                Reconcile(*c);
            }
        }
    }
}

void Lifecycle::RunOnAfterLoad(Component& c) {
    if (c.afterLoaded_ || c.destroying_) {
        return;
    }
    c.afterLoaded_ = true;
    Invoke(c, &Component::OnAfterLoad);
}

void Lifecycle::QueueDestroy(Object& target) {
    EnsureHooks();
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        if (object->destroying_ || object->destroyQueued_) {
            return;
        }
        object->destroyQueued_ = true;
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        if (component->destroying_ || component->destroyQueued_) {
            return;
        }
        component->destroyQueued_ = true;
    } else {
        return;
    }
    State().destroyQueue.emplace_back(&target);
}

namespace {

// Marks the tree as dying and lists the components that still owe destroy steps, including those
// whose own destruction is under way: a hook of theirs may have started this one, and their
// remaining steps must run before the tree is freed.
std::vector<Ref<Component>> MarkDying(GameObject& root) {
    std::vector<Ref<Component>> pending;
    for (const Ref<GameObject>& objectRef : TreeOf(root)) {
        GameObject* o = objectRef.Get();
        Lifecycle::MarkDestroying(*o);
        for (Component* c : o->GetAllComponents()) {
            if (Lifecycle::DestroyPending(*c)) {
                Lifecycle::MarkDestroying(*c);
                pending.emplace_back(c);
            }
        }
    }
    return pending;
}

}  // namespace

void Lifecycle::RunDisableStep(Component& c) {
    if (c.enabledDelivered_) {
        c.enabledDelivered_ = false;
        Invoke(c, &Component::OnDisable);
    }
}

void Lifecycle::RunDestroySteps(Component& c) {
    Ref<Component> ref(c);
    if (!c.destroyed_) {
        c.destroyed_ = true;
        if (c.destroySource_) {
            Guarded(c, [&c] { c.destroySource_->Cancel(); });
            if (!ref) {
                return;
            }
        }
    }
    if (c.awake_ && !c.destroyHookCalled_) {
        c.destroyHookCalled_ = true;
        Invoke(c, &Component::OnDestroy);
    }
}

void Lifecycle::DestroyNow(GameObject& object) {
    if (object.destroying_) {
        return;
    }
    Ref<GameObject> ref(object);
    // Mark the whole tree first so nothing in it wakes, enables or is destroyed twice while the
    // hooks run; hooks may add objects or components to the dying tree, and the next round
    // gives them their steps too.
    std::vector<Ref<Component>> pending = MarkDying(object);
    for (int round = 0; round < kMaxRounds && !pending.empty(); ++round) {
        for (const Ref<Component>& r : pending) {
            if (Component* c = r.Get()) {
                RunDisableStep(*c);
            }
        }
        for (const Ref<Component>& r : pending) {
            if (Component* c = r.Get()) {
                RunDestroySteps(*c);
            }
        }
        if (!ref) {
            return;
        }
        pending = MarkDying(object);
    }
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    owned.reset();
}

void Lifecycle::DestroyNow(Component& c) {
    if (c.destroying_) {
        return;
    }
    c.destroying_ = true;
    Ref<Component> ref(c);
    RunDisableStep(c);
    if (!ref) {
        return;
    }
    RunDestroySteps(c);
    if (!ref) {
        return;
    }
    GameObject& object = *c.gameObject_;
    // While the whole object is being destroyed its component list stays until it is freed.
    if (!object.destroying_) {
        object.RemoveComponent(c);
    }
}

namespace {

template <class Message>
void Broadcast(Message&& message) {
    std::vector<Ref<Component>> targets;
    for (GameObject* object : SceneManager::FindAllObjects(false)) {
        for (Component* c : object->GetAllComponents()) {
            if (Lifecycle::ReceivesMessages(*c)) {
                targets.emplace_back(c);
            }
        }
    }
    for (const Ref<Component>& r : targets) {
        Component* c = r.Get();
        if (c != nullptr && Lifecycle::ReceivesMessages(*c)) {
            message(*c);
        }
    }
}

}  // namespace

void Lifecycle::BroadcastPause(bool paused) {
    Broadcast([paused](Component& c) { Invoke(c, &Component::OnApplicationPause, paused); });
}

void Lifecycle::BroadcastFocus(bool focused) {
    Broadcast([focused](Component& c) { Invoke(c, &Component::OnApplicationFocus, focused); });
}

void Lifecycle::BroadcastQuit() {
    Broadcast([](Component& c) { Invoke(c, &Component::OnApplicationQuit); });
}

void Lifecycle::RunStarts() {
    LifecycleState& s = State();
    for (int round = 0; round < kMaxRounds && !s.startQueue.empty(); ++round) {
        std::vector<Ref<Component>> batch = std::move(s.startQueue);
        s.startQueue.clear();
        for (const Ref<Component>& r : batch) {
            Component* c = r.Get();
            if (c == nullptr) {
                continue;
            }
            c->startQueued_ = false;
            // One that was disabled again before its Start is queued anew by its next OnEnable.
            if (c->started_ || !c->enabledDelivered_ || c->destroying_) {
                continue;
            }
            c->started_ = true;
            Invoke(*c, &Component::Start);
        }
    }
}

void Lifecycle::RunFrameHook(void (Component::*hook)()) {
    LifecycleState& s = State();
    // Components enabled during this walk are appended and wait for their Start next frame.
    std::size_t count = s.updatables.size();
    for (std::size_t i = 0; i < count; ++i) {
        Ref<Component> r = s.updatables[i];
        Component* c = r.Get();
        if (c != nullptr && c->started_ && c->enabledDelivered_ && !c->destroying_) {
            Invoke(*c, hook);
        }
    }
    std::erase_if(s.updatables, [](const Ref<Component>& r) { return !r.IsAlive(); });
}

void Lifecycle::RunUpdates() {
    RunFrameHook(&Component::Update);
}

void Lifecycle::RunLateUpdates() {
    RunFrameHook(&Component::LateUpdate);
}

void Lifecycle::RunDestroyQueue() {
    LifecycleState& s = State();
    for (int round = 0; round < kMaxRounds && !s.destroyQueue.empty(); ++round) {
        std::vector<Ref<Object>> batch = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (const Ref<Object>& r : batch) {
            Object* target = r.Get();
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
            }
        }
    }
}

}  // namespace engine::detail
