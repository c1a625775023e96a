// Runs every live tween. The manager hooks itself into the frame loop (update phase, tween
// slot) when the first tween is made and advances each top-level tween by its time:
//   scaled frame time (or unscaled, for tweens set so) x the global tween time scale x the
//   tween's own time scale.
// The global scale belongs to tweens alone: game time, and the async layer's delays, ignore it.
//
// A tween takes its first step at the next run of the tween slot: in the frame it was made when
// it was made earlier in that frame (by a component update or an async continuation), else in
// the next frame. That holds once the manager is hooked in: start-up calls `Install`; otherwise
// the first tween hooks it in, and one made during a frame then waits for the next.
//
// Tweens belong to the player run that hooked the manager in. When the player shuts down, the
// run's tweens are dropped without another step or callback (awaiting their kill is cancelled);
// so are any left from an ended run when a later player's run hooks the manager in again. A loop
// reset within one run keeps them.
//
// Control by id or by target works on top-level tweens (tweens nested in a sequence are
// controlled through their sequence) and returns how many tweens it reached. Everything may be
// called from tween callbacks: tweens made then start stepping the next frame, and killed tweens
// are dropped once the outermost call returns.
#pragma once

#include <memory>

#include "engine/tween/TweenId.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenManager {
public:
    // Hooks the manager into the frame loop when it is not (at start, or after the loop was reset).
    static void Install();
    static bool IsInstalled();

    static float TimeScale();
    // 0 freezes every tween; negative values are rejected with ArgumentException.
    static void SetTimeScale(float scale);

    static int Kill(const TweenId& id, bool complete = false);
    static int KillTarget(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenId& id);
    static int CompleteTarget(const void* target);
    // Back to the start (the delay included by default) and paused there.
    static int Rewind(const TweenId& id, bool includeDelay = true);
    static int RewindTarget(const void* target, bool includeDelay = true);
    static int Restart(const TweenId& id, bool includeDelay = true);
    static int RestartTarget(const void* target, bool includeDelay = true);
    static int Pause(const TweenId& id);
    static int PauseTarget(const void* target);
    static int Play(const TweenId& id);
    static int PlayTarget(const void* target);
    static int PlayForward(const TweenId& id);
    static int PlayForwardTarget(const void* target);
    static int PlayBackwards(const TweenId& id);
    static int PlayBackwardsTarget(const void* target);

    // Whether a tween with this id (or target) is alive, playing or paused.
    static bool IsTweening(const TweenId& id);
    static bool IsTweeningTarget(const void* target);
    static int ActiveTweenCount();

    // One frame of every tween; the frame-loop hook calls this with the frame's times.
    static void Update(float scaledDelta, float unscaledDelta);
    // Kills every tween and sets the time scale back to 1; the hook stays.
    static void Reset();

    // For the tween classes: adds a new top-level tween.
    static void Register(std::shared_ptr<detail::TweenCore> core);
};

namespace detail {
// Held by every operation that can run tween callbacks; dropping killed tweens waits until the
// outermost one ends, so no callback is destroyed while it runs.
class TweenDispatchScope {
public:
    TweenDispatchScope();
    ~TweenDispatchScope();
    TweenDispatchScope(const TweenDispatchScope&) = delete;
    TweenDispatchScope& operator=(const TweenDispatchScope&) = delete;
};
}  // namespace detail

}  // namespace engine
