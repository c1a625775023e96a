// A handle to a tween. Tweens are made by `Tweens` (and `Sequence::Create`), start playing at
// once and, unless auto-kill is turned off, are killed when they complete (or, played backwards,
// when they are back at their start). A handle stays safe to use after its tween is gone:
// controls then do nothing and IsActive() is false.
//
// Settings return the handle so they chain:
//   Tweens::To(...).SetDelay(0.2f).SetEase(Ease::OutBack).SetId("hud");
// They are meant for a tween that has not started yet; the delay, loops and ease of a running
// tween change its timeline from the next step on.
//
// Callbacks: OnPlay each time it starts playing (the first step, and after a pause or rewind),
// OnStart once it leaves its delay, OnUpdate after every step, OnComplete when it reaches its
// end, OnKill when it is killed for any reason. Tweens nested in a sequence run their own
// callbacks as the sequence reaches them.
#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // True for a handle that was given a tween, alive or not.
    bool IsValid() const { return core_ != nullptr; }
    // Not yet killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    bool IsNested() const;
    // One loop, or every loop (infinite for endless loops); the delay not included.
    float Duration(bool includeLoops = true) const;
    // Seconds played after the delay, in the current loop or across loops.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;
    float TimeScale() const;
    const TweenId& Id() const;
    const void* Target() const;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Eased progress = the curve's value at the linear progress.
    Tween& SetEase(AnimationCurve curve);
    // `loops` -1 is endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(TweenId id);
    Tween& SetTarget(const void* target);
    // Kills the tween when the token is cancelled, such as a component's destruction token.
    Tween& SetLink(const CancellationToken& token);
    // Kills the tween at the first step after the object's destruction has begun.
    Tween& SetLink(GameObject& object);
    // Kills the tween at once when the component is destroyed (its destruction token).
    Tween& SetLink(Component& component);
    // Kills the tween before the first step at which `alive` answers false.
    Tween& SetLink(std::function<bool()> alive);
    Tween& SetTimeScale(float scale);
    Tween& SetAutoKill(bool autoKill);
    // Runs on real time instead of game time when set; the global tween time scale still applies.
    Tween& SetUpdate(bool unscaledTime);
    Tween& OnPlay(std::function<void()> callback);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Play();
    void PlayForward();
    // Plays from where it is back to its start.
    void PlayBackwards();
    void Pause();
    void Restart(bool includeDelay = true);
    // Back to its start, the delay included by default, and paused there.
    void Rewind(bool includeDelay = true);
    // Jumps to the end; does nothing for endless loops.
    void Complete();
    void Kill(bool complete = false);

    // Completes when the tween is killed: by a control, by the automatic kill after it completes,
    // or by its link (a destroyed object ends the wait without an error). Completes at once for a
    // tween that is gone; is cancelled when `token` is.
    Task<> AwaitKill(CancellationToken token = {}) const;

    bool operator==(const Tween& other) const { return core_ == other.core_; }

    // For the tween classes.
    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    detail::TweenCore* Live() const;
    template <class Change>
    Tween& Set(Change change);
    template <class Action>
    void Control(Action action) const;

    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
