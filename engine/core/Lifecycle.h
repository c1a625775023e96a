// Engine-internal: the rules that decide when component hooks run, shared by GameObject, Scene,
// ObjectBuildScope, Application and Player. Nothing outside engine/core uses it.
//
// Every change that can alter whether a component should be awake or enabled (activation,
// reparenting, enabling, adding, committing a build, activating a scene) ends in a reconcile of
// the affected components: each compares what it should be with what it was last told and runs
// the missing hooks. Because reconciling is idempotent, a hook may change the hierarchy freely;
// walks go over snapshots of Refs and skip whatever died meanwhile.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

struct Lifecycle {
    // Puts the component hooks into the frame loop unless they are already there.
    static void EnsureHooks();
    static void Reset();

    static void Reconcile(Component& component);
    static void ReconcileTree(GameObject& root);

    static void QueueDestroy(Object& target);
    static void DestroyNow(GameObject& object);
    static void DestroyNow(Component& component);
    static void RunDisableStep(Component& component);
    static void RunDestroySteps(Component& component);
    // Destroy steps still owed to a component: the token and, if it was awake, OnDestroy.
    static bool DestroyPending(const Component& c) {
        return !c.destroyed_ || (c.awake_ && !c.destroyHookCalled_);
    }
    static void MarkDestroying(GameObject& object) { object.destroying_ = true; }
    static void MarkDestroying(Component& component) {
        component.destroying_ = true;
        SyncWalks(component);
    }

    static void RunOnAfterLoad(Component& component);
    // Application messages to every awake, effectively enabled component, in search order.
    static void BroadcastPause(bool paused);
    static void BroadcastFocus(bool focused);
    static void BroadcastQuit();
    static bool ReceivesMessages(const Component& component) {
        return component.awake_ && component.enabledDelivered_ && !component.destroying_;
    }

    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    // Update (walk 0) or LateUpdate (walk 1) of every started, effectively enabled component whose
    // class overrides it.
    template <int Walk>
    static void RunFrameHook();
    static void SetHookUse(Component& component, std::uint8_t uses) { component.hookUse_ = uses; }
    // Puts an effectively enabled component into the walks of the hooks it overrides.
    static void JoinWalks(Component& component);
    // Takes a component that is being freed out of the walks.
    static void LeaveWalks(Component& component);
    // Copies whether the component is due its per-frame hooks into its walk entries, so a walk
    // reads only its own list. Every change of started, enabled-delivered or destroying calls it.
    static void SyncWalks(Component& component);
    static void RunDestroyQueue();

    // Runs one hook of `component`; an exception is logged with the object's name as context.
    static void Invoke(Component& component, void (Component::*hook)());
    static void Invoke(Component& component, void (Component::*hook)(bool), bool value);
};

}  // namespace engine::detail
