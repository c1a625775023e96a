/*
 * Turns elapsed time into a position on the tween's timeline and shows it. `Step`, for top-level
 * tweens, and `DriveNested`, for those in a sequence, both go through `MoveTo`, which splits the
 * position into a loop and an offset for `Render`. Start values are captured just before they are
 * first needed. A callback may kill or pause its own tween, so `Step` reads the flags again after
 * running one. `Kill` runs the final callbacks, while `Release` frees the callables.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/base/Log.h"

namespace engine::detail {

double TweenCore::TotalDuration() const {
    if (duration <= 0.0) {
        return 0.0;  // a zero-length tween ends at once, however many loops it was given
    }
    if (loops < 0) {
        // Infinity lets the clamp in `MoveTo` and the end test in `Step` work for endless loops
        // without a special case.
        return std::numeric_limits<double>::infinity();
    }
    return duration * loops;
}

void TweenCore::Invoke(const Callback& callback) {
    if (!callback || !*callback) {
        return;
    }
    Callback keep = callback;
    try {
        (*keep)();
    } catch (const std::exception& error) {
        // One faulty callback must not stop this tween or the others of the frame.
        Log::Exception(error);
    }
}

void TweenCore::EnsureStarted() {
    if (!started) {
        started = true;
        Startup();
    }
}

void TweenCore::FireStart() {
    if (!startFired) {
        startFired = true;
        Invoke(onStart);
    }
}

float TweenCore::EasedFraction(std::int64_t loopIndex, double loopPosition) const {
    float f = duration > 0.0 ? static_cast<float>(loopPosition / duration) : 1.0f;
    // Odd loops are mirrored before easing: a quarter into loop 1 gives 1 - 0.25 = 0.75, so it
    // shows what a forward loop shows at 0.75.
    if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) {
        f = 1.0f - f;
    }
    return curve ? curve->Evaluate(f) : EvaluateEase(ease, f);
}

void TweenCore::MoveTo(double position, bool callbacks) {
    double total = TotalDuration();
    position = std::max(0.0, std::min(position, total));
    fullPosition = position;
    std::int64_t loopIndex = 0;
    double loopPosition = 0.0;
    if (duration <= 0.0) {
        completedLoops = loops < 0 ? 0 : loops;
        loopIndex = std::max(0, loops - 1);
        loopPosition = 0.0;
    } else if (position >= total) {
        // With a duration of 2 and 3 loops, dividing position 6 would give loop 3 at offset 0, the
        // start of a loop that does not exist, so the end is shown as loop 2 at offset 2. Position
        // 5 takes the branch below: loop 2 at offset 1.
        completedLoops = loops;
        loopIndex = loops - 1;
        loopPosition = duration;
    } else {
        loopIndex = static_cast<std::int64_t>(std::floor(position / duration));
        loopPosition = position - static_cast<double>(loopIndex) * duration;
        completedLoops = loopIndex;
    }
    Render(loopIndex, loopPosition, callbacks);
    if (callbacks) {
        Invoke(onUpdate);
    }
}

void TweenCore::Finish() {
    complete = true;
    playing = false;
    Invoke(onComplete);
    // `onComplete` may restart or rewind the tween, which clears `complete` and so spares it from
    // the auto-kill.
    if (autoKill && complete && !killed && !nested) {
        Kill(false);
    }
}

void TweenCore::Step(double dt) {
    if (killed || !playing) {
        return;
    }
    // Asked before the callbacks and the render, so a tween whose link or target is gone is not
    // shown again.
    if ((linkAlive && !linkAlive()) || (targetAlive && !targetAlive())) {
        Kill(false);
        return;
    }
    if (playPending) {
        playPending = false;
        Invoke(onPlay);
        if (killed || !playing) {
            return;
        }
    }
    if (!backwards && elapsedDelay < delay) {
        elapsedDelay += dt;
        if (elapsedDelay < delay) {
            return;
        }
        // With a delay of 0.5, 0.49 of it elapsed and a step of 0.02, this leaves 0.01 to play.
        dt = elapsedDelay - delay;  // the rest of the frame runs on the timeline
        elapsedDelay = delay;
    }
    EnsureStarted();
    if (!backwards) {
        FireStart();
        if (killed || !playing) {
            return;
        }
    }
    double total = TotalDuration();
    double position = backwards ? fullPosition - dt : fullPosition + dt;
    MoveTo(position, true);
    if (killed) {
        return;
    }
    if (!backwards && fullPosition >= total) {
        Finish();
    } else if (backwards && fullPosition <= 0.0) {
        // Arriving back at the start runs no `onComplete`. With auto-kill off, `backwards` stays
        // set, which is why `Play` then does nothing.
        playing = false;
        if (autoKill) {
            Kill(false);
        }
    }
}

void TweenCore::DriveNested(double local, bool forward, bool callbacks) {
    if (killed) {
        return;
    }
    if (forward && callbacks && playPending) {
        playPending = false;
        Invoke(onPlay);
    }
    double position = local - delay;
    if (position < 0.0) {
        elapsedDelay = std::max(0.0, local);
        complete = false;
        // The sequence went back into this tween's delay, so the start is shown again. With a
        // delay of 1, a local time of 0.4 gives position -0.6.
        if (started && fullPosition > 0.0) {
            MoveTo(0.0, callbacks);
        }
        return;
    }
    elapsedDelay = delay;
    if (!started) {
        if (!forward) {
            return;  // never reached: nothing to undo
        }
        EnsureStarted();
    }
    if (forward && callbacks) {
        FireStart();
    }
    double total = TotalDuration();
    position = std::min(position, total);
    if (forward && complete) {
        return;  // already shown at its end
    }
    MoveTo(position, callbacks);
    if (forward && position >= total) {
        complete = true;
        if (callbacks) {
            Invoke(onComplete);
        }
    } else if (!forward) {
        // Lets the next forward pass show the tween and run `onComplete` again.
        complete = false;
    }
}

void TweenCore::Play() {
    if (killed || nested || playing || complete) {
        return;
    }
    if (backwards && started && fullPosition <= 0.0) {
        return;  // at its start after playing backwards: PlayForward moves it again
    }
    playing = true;
    playPending = true;
}

void TweenCore::PlayForward() {
    if (killed || nested || complete) {
        return;
    }
    backwards = false;
    if (!playing) {
        playing = true;
        playPending = true;
    }
}

void TweenCore::PlayBackwards() {
    if (killed || nested || !started || fullPosition <= 0.0) {
        return;
    }
    backwards = true;
    complete = false;
    if (!playing) {
        playing = true;
        playPending = true;
    }
}

void TweenCore::ResetProgress() {
    // `started` is left set, so a rewound tween keeps the start values it first captured, while
    // `onStart` can fire again.
    startFired = false;
    playPending = true;
    complete = false;
}

void TweenCore::Rewind(bool includeDelay) {
    if (killed || nested) {
        return;
    }
    playing = false;
    backwards = false;
    if (includeDelay) {
        elapsedDelay = 0.0;
    }
    // The start is where a rewound tween stands, so a tween rewound before its first step takes
    // its start values now.
    EnsureStarted();
    MoveTo(0.0, false);
    ResetProgress();
}

void TweenCore::Restart(bool includeDelay) {
    if (killed || nested) {
        return;
    }
    Rewind(includeDelay);
    playing = true;
}

void TweenCore::Complete() {
    if (killed || nested || complete || IsEndless()) {
        return;
    }
    // A due `onPlay` is dropped, but `onStart` still runs if it has not yet, even when the tween
    // was in its delay.
    playPending = false;
    elapsedDelay = delay;
    backwards = false;
    EnsureStarted();
    FireStart();
    if (killed) {
        return;
    }
    MoveTo(TotalDuration(), true);
    if (!killed) {
        Finish();
    }
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) {
        return;
    }
    // An endless tween ignores `Complete` and goes on to the kill below; with auto-kill on,
    // `Complete` may already have killed this one.
    if (completeFirst) {
        Complete();
        if (killed) {
            return;
        }
    }
    // Set before the callbacks run, so a `Kill` called from `onKill` returns at once.
    killed = true;
    playing = false;
    linkRegistration.Dispose();
    KillChildren();
    Invoke(onKill);
    // Moved out first, because a listener could lead to `Release`, which clears the member list,
    // while the loop is still walking it.
    auto listeners = std::move(killListeners);
    killListeners.clear();
    for (auto& listener : listeners) {
        listener(false);
    }
}

// Runs neither `onKill` nor the kill listeners, so listeners that must still hear of the end have
// to be taken with `TakeKillListeners` beforehand.
void TweenCore::Release() {
    killed = true;
    playing = false;
    onPlay = onStart = onUpdate = onComplete = onKill = nullptr;
    linkAlive = nullptr;
    targetAlive = nullptr;
    linkRegistration.Dispose();
    killListeners.clear();
    curve.reset();
}

void TweenCore::TakeKillListeners(std::vector<KillListener>& out) {
    for (auto& listener : killListeners) {
        out.push_back(std::move(listener));
    }
    killListeners.clear();
}

}  // namespace engine::detail
