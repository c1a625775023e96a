// The shared state and timeline of every tween: settings, play state, callbacks, and the rules
// that move a tween along its loops. Handles (`Tween`, `Sequence`) point at a core; the
// `TweenManager` keeps the top-level cores alive and advances them every frame, and a sequence
// advances the cores nested in it.
//
// Time on a tween's timeline: first its delay (once), then `loops` loops of `duration` each.
// The "full position" counts seconds since the end of the delay, across loops.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/CancellationToken.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::shared_ptr<const AnimationCurve> curve;  // replaces `ease` when set
    float timeScale = 1.0f;
    bool autoKill = true;
    bool unscaledTime = false;
    TweenId id;
    const void* target = nullptr;
    // Shared so a callback stays alive while it runs, even if it replaces itself.
    using Callback = std::shared_ptr<const std::function<void()>>;
    Callback onPlay, onStart, onUpdate, onComplete, onKill;
    // Checked before every frame's step; a false answer kills the tween.
    std::function<bool()> linkAlive;
    std::function<bool()> targetAlive;
    CancellationRegistration linkRegistration;
    // Run once, after OnKill; `dropped` when the tween ends without being killed (its run ended).
    using KillListener = std::function<void(bool dropped)>;
    std::vector<KillListener> killListeners;

    // State.
    bool killed = false;
    bool playing = true;
    bool backwards = false;
    bool complete = false;  // reached the end playing forwards
    bool started = false;   // start values captured
    bool startFired = false;
    bool playPending = true;  // OnPlay is due at the next step
    bool nested = false;      // driven by a sequence, not by the manager
    double elapsedDelay = 0.0;
    double fullPosition = 0.0;
    std::int64_t completedLoops = 0;

    bool IsEndless() const { return loops < 0 && duration > 0.0; }
    // Loops times duration; infinite for endless tweens.
    double TotalDuration() const;
    // Length inside a sequence: delay plus every loop.
    double Span() const { return delay + TotalDuration(); }

    // One frame of a top-level tween by `dt` seconds of its own time.
    void Step(double dt);
    // Moves to a full position and shows it; OnUpdate runs when `callbacks`.
    void MoveTo(double position, bool callbacks);
    // Drives a nested core to `local` seconds of its span (its delay included).
    void DriveNested(double local, bool forward, bool callbacks);

    void Play();
    void PlayForward();
    void PlayBackwards();
    void Pause() { playing = false; }
    void Rewind(bool includeDelay);
    void Restart(bool includeDelay);
    void Complete();
    void Kill(bool completeFirst);

    // Drops every callable so captured state (handles to this very tween included) is freed; a
    // released tween counts as killed (the tweens of a sequence dropped with it, say).
    virtual void Release();
    // Moves the kill listeners of this tween, and of the tweens it drives, to `out`.
    virtual void TakeKillListeners(std::vector<KillListener>& out);

protected:
    friend class SequenceCore;
    // Captures the start values; runs once, when the tween first leaves its delay.
    virtual void Startup() {}
    // Shows loop `loopIndex` at `loopPosition` seconds into it.
    virtual void Render(std::int64_t loopIndex, double loopPosition, bool callbacks) = 0;
    // Back to the state before the first step, so nested callbacks fire again.
    virtual void ResetProgress();
    // Kills what this core drives (the tweens of a sequence).
    virtual void KillChildren() {}
    float EasedFraction(std::int64_t loopIndex, double loopPosition) const;
    void Invoke(const Callback& callback);

private:
    void EnsureStarted();
    void FireStart();
    void Finish();
};

}  // namespace engine::detail
