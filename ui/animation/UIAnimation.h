// Base of every UI animation component: show and hide animations of views, the root's fades and
// the one-off animations of popups and the HUD. A caller plays an animation and awaits the task,
// or starts it without awaiting. Subclasses say how they reset, skip to the end, speed up, stop
// and run once (`InternalPlay`).
//
// A play resets (when `resetOnStartPlaying`), applies a requested speed-up, marks itself playing
// and then waits one frame, so the reset state is on screen for a frame before the animation runs.
// The object's destruction ends a play quietly: no callbacks, the awaiting caller's task completes
// normally. Disabling a playing animation calls `Stop()`; a tween-backed play then completes
// as if it had reached its end. `IsPlaying` is one flag shared by overlapping plays; every end of
// a play clears it (completed, cancelled or failed), so whoever waits for it never hangs.
#pragma once

#include <string_view>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/reactive/Event.h"

namespace ui {

class UIAnimation : public engine::Behaviour {
    ENGINE_TYPE_NAME(UIAnimation)

public:
    // Captions the authoring tools group an animation's settings and events under.
    static constexpr std::string_view ANIMATION_GROUP = "Animation settings";
    static constexpr std::string_view EVENTS_GROUP = "Events";

    // Plays once; the task completes when the play has ended. Checks neither the component's nor
    // its object's activity.
    engine::Task<> PlayAsync();
    // Starts a play without awaiting it; a failure goes to the unobserved-error handler.
    void Play();
    // Puts `animation` at its end at once when `skip` is set, plays it otherwise; no animation
    // completes at once.
    static engine::Task<> PlayOrSkipToEnd(UIAnimation* animation, bool skip);

    void ActivateSpeedUpAnimation(float multiplier);
    void DeactivateSpeedUpAnimation();

    // Puts what the animation animates back into its start state.
    virtual void ResetAnimation() = 0;
    // Puts the end state in place at once.
    virtual void SkipAnimationToEnd() {}
    virtual void SpeedUpAnimation() {}
    // Ends the work of a running play at once.
    virtual void Stop() = 0;

    bool IsPlaying() const { return isPlaying_; }
    bool AnimationIsSpeedUp() const { return animationIsSpeedUp_; }
    float SpeedMultiplier() const { return speedMultiplier_; }

    // Code-level subscribers, called once at the end of every completed play, before the
    // authored completion event.
    engine::Event<>& OnCompleted() { return onCompletedCallbacks_; }
    engine::AuthoredEvent<>& OnStartedEvent() { return onStarted_; }
    engine::AuthoredEvent<>& OnCompletedEvent() { return onCompleted_; }

    bool ResetOnStartPlaying() const { return resetOnStartPlaying_; }
    void SetResetOnStartPlaying(bool value) { resetOnStartPlaying_ = value; }
    bool AutoPlayOnEnable() const { return autoPlayOnEnable_; }
    void SetAutoPlayOnEnable(bool value) { autoPlayOnEnable_ = value; }

protected:
    UIAnimation() = default;

    // Runs the animation once; completes when it has ended.
    virtual engine::Task<> InternalPlay() = 0;

    void OnEnable() override;
    void OnDisable() override;

    // The object or this component is being destroyed (its destruction token may not have fired
    // yet: a dying tree is disabled everywhere first).
    bool IsGoingAway();

private:
    static engine::Task<> RunPlay(UIAnimation* self);

    engine::Event<> onCompletedCallbacks_;
    bool resetOnStartPlaying_ = true;
    bool autoPlayOnEnable_ = false;
    engine::AuthoredEvent<> onStarted_;
    engine::AuthoredEvent<> onCompleted_;
    bool isPlaying_ = false;
    bool animationIsSpeedUp_ = false;
    float speedMultiplier_ = 1.0f;
};

}  // namespace ui
