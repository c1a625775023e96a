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
constexpr std::size_t PrefetchAhead = 12;

// The components one per-frame hook is called on, in the order they were first enabled. Only
// classes that override the hook are listed, and only while effectively enabled: one that stops
// being so leaves at the end of the next walk, and one that is freed leaves a null entry at once.
// A component that comes back takes its old place by its enable order.
struct HookWalk {
    struct Entry {
        Component* component;
        std::uint64_t order;
        bool due;     // started, effectively enabled and not being destroyed
        bool listed;  // effectively enabled and not being destroyed: stays after the walk
    };
    std::vector<Entry> entries;
    bool walking = false;
    std::size_t cursor = 0;        // entry being called during a walk
    std::size_t end = 0;           // entries the walk visits
    std::uint64_t orderLimit = 0;  // components first enabled from here on wait for the next walk
    bool leaving = false;          // an entry was emptied or unlisted since the last walk
};

struct LifecycleState {
    std::vector<Ref<Component>> startQueue;
    HookWalk walks[2];  // Update, LateUpdate
    std::uint64_t nextEnableOrder = 1;
    std::vector<Ref<Object>> destroyQueue;
    std::uint64_t hooksEpoch = ~std::uint64_t{0};
    bool updating = false;
};

LifecycleState& State() {
    static LifecycleState state;
    return state;
}

template <class Call>
[[gnu::always_inline]] inline void Guarded(Component& component, Call&& call) {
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
    // Components still alive keep their marks and are not walked again, as before a reset.
    for (HookWalk& walk : s.walks) {
        walk.entries.clear();
        walk.walking = false;
        walk.leaving = false;
    }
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
        SyncWalks(c);
        LifecycleState& s = State();
        if (!c.registered_) {
            c.registered_ = true;
            c.enableOrder_ = s.nextEnableOrder++;
        }
        JoinWalks(c);
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            s.startQueue.emplace_back(c);
        }
        Invoke(c, &Component::OnEnable);
    } else if (!should && c.enabledDelivered_) {
        c.enabledDelivered_ = false;
        SyncWalks(c);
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
        SyncWalks(c);
        Invoke(c, &Component::OnDisable);
    }
}

void Lifecycle::RunDestroySteps(Component& c) {
    Ref<Component> ref(c);
    if (!c.destroyed_) {
        c.destroyed_ = true;
        GameObject::MarkHierarchyChanged();  // caches of what is live below an object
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
    SyncWalks(c);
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
            SyncWalks(*c);
            Invoke(*c, &Component::Start);
        }
    }
}

void Lifecycle::JoinWalks(Component& c) {
    LifecycleState& s = State();
    for (int w = 0; w < 2; ++w) {
        const auto bit = static_cast<std::uint8_t>(1u << w);
        if ((c.hookUse_ & bit) == 0 || (c.inWalks_ & bit) != 0) {
            continue;
        }
        HookWalk& walk = s.walks[w];
        auto& entries = walk.entries;
        std::size_t at = entries.size();
        if (!entries.empty() && entries.back().order > c.enableOrder_) {
            at = static_cast<std::size_t>(std::lower_bound(entries.begin(), entries.end(), c.enableOrder_,
                                                           [](const HookWalk::Entry& e, std::uint64_t order) {
                                                               return e.order < order;
                                                           }) -
                                          entries.begin());
        }
        entries.insert(
            entries.begin() + static_cast<std::ptrdiff_t>(at),
            HookWalk::Entry{&c, c.enableOrder_, c.started_ && c.enabledDelivered_ && !c.destroying_,
                            c.enabledDelivered_ && !c.destroying_});
        for (std::size_t i = at; i < entries.size(); ++i) {
            if (entries[i].component != nullptr) {
                entries[i].component->walkSlots_[w] = static_cast<std::uint32_t>(i);
            }
        }
        c.inWalks_ |= bit;
        walk.leaving = walk.leaving || !entries[at].listed;
        if (walk.walking) {
            // One that was listed when the walk began is still called in it if its place lies ahead;
            // one first enabled during the walk waits for its Start.
            if (at <= walk.cursor) {
                ++walk.cursor;
                ++walk.end;
            } else if (c.enableOrder_ < walk.orderLimit) {
                ++walk.end;
            }
        }
    }
}

void Lifecycle::SyncWalks(Component& c) {
    if (c.inWalks_ == 0) {
        return;
    }
    LifecycleState& s = State();
    const bool listed = c.enabledDelivered_ && !c.destroying_;
    for (int w = 0; w < 2; ++w) {
        auto& entries = s.walks[w].entries;
        std::uint32_t slot = c.walkSlots_[w];
        if ((c.inWalks_ & (1u << w)) != 0 && slot < entries.size() && entries[slot].component == &c) {
            entries[slot].due = listed && c.started_;
            entries[slot].listed = listed;
            s.walks[w].leaving = s.walks[w].leaving || !listed;
        }
    }
}

void Lifecycle::LeaveWalks(Component& c) {
    LifecycleState& s = State();
    for (int w = 0; w < 2; ++w) {
        if ((c.inWalks_ & (1u << w)) == 0) {
            continue;
        }
        auto& entries = s.walks[w].entries;
        std::uint32_t slot = c.walkSlots_[w];
        if (slot < entries.size() && entries[slot].component == &c) {
            entries[slot].component = nullptr;
            s.walks[w].leaving = true;
        }
    }
    c.inWalks_ = 0;
}

template <int Walk>
void Lifecycle::RunFrameHook() {
    constexpr int w = Walk;
    LifecycleState& s = State();
    HookWalk& walk = s.walks[w];
    walk.walking = true;
    walk.end = walk.entries.size();
    walk.orderLimit = s.nextEnableOrder;
    for (walk.cursor = 0; walk.cursor < walk.end && walk.cursor < walk.entries.size(); ++walk.cursor) {
        // Components lie far apart in memory; fetching a few ahead hides most of the wait for them.
        if (walk.cursor + PrefetchAhead < walk.entries.size()) {
            const Component* ahead = walk.entries[walk.cursor + PrefetchAhead].component;
            __builtin_prefetch(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(Component));
        }
        const HookWalk::Entry& entry = walk.entries[walk.cursor];
        if (entry.due && entry.component != nullptr) {
            // Called directly rather than through a member pointer: the hook is known here.
            Component& c = *entry.component;
            Guarded(c, [&c] {
                if constexpr (Walk == 0) {
                    c.Update();
                } else {
                    c.LateUpdate();
                }
            });
        }
    }
    walk.walking = false;
    if (!walk.leaving) {
        return;  // nothing to take out: the list stays as it is
    }
    walk.leaving = false;
    const auto bit = static_cast<std::uint8_t>(1u << w);
    // Only the entries that leave or move touch their components.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < walk.entries.size(); ++i) {
        const HookWalk::Entry entry = walk.entries[i];
        if (entry.component == nullptr) {
            continue;
        }
        if (!entry.listed) {
            entry.component->inWalks_ &= static_cast<std::uint8_t>(~bit);
            continue;
        }
        if (kept != i) {
            entry.component->walkSlots_[w] = static_cast<std::uint32_t>(kept);
            walk.entries[kept] = entry;
        }
        ++kept;
    }
    walk.entries.resize(kept);
}

void Lifecycle::RunUpdates() {
    RunFrameHook<0>();
}

void Lifecycle::RunLateUpdates() {
    RunFrameHook<1>();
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
