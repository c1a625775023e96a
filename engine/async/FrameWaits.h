// Waits on the frame loop. Each returns a task that the loop completes; each takes a cancellation
// token, and cancelling it completes the task as cancelled at once (the loop drops the wait).
// A token that is already cancelled gives a cancelled task without waiting.
//
// Timing, with frame N the frame during which the wait is created (or the last frame run, when it
// is created between frames):
//   NextFrame          update step of frame N+1
//   Yield              the next update step: this frame's if it has not run yet, else N+1's
//   WaitForEndOfFrame  the next end-of-frame step: this frame's if it has not run yet
//   DelayFrame(n)      update step of frame N+n; n = 0 completes at once
//   Delay(s)           the update step at which the frame times since frame N add up to s seconds,
//                      never before frame N+1; scaled time stands still while the time scale is 0
//   WaitUntil/While    FirstCheck::Immediately checks at the call and completes synchronously when
//                      the condition already holds; FirstCheck::NextFrame checks first at frame
//                      N+1. Later checks run once per frame at the update step.
// The "update step" is LoopSlot::Tasks in the Update phase: after component updates and
// entry points, before tweens.
#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"

namespace engine {

enum class DelayType { Scaled, Unscaled };
enum class FirstCheck { Immediately, NextFrame };

Task<> NextFrame(CancellationToken token = {});
Task<> Yield(CancellationToken token = {});
Task<> WaitForEndOfFrame(CancellationToken token = {});
// Throws ArgumentOutOfRangeException for a negative frame count.
Task<> DelayFrame(int frames, CancellationToken token = {});
// Throws ArgumentOutOfRangeException for a negative or NaN number of seconds.
Task<> Delay(double seconds, DelayType type = DelayType::Scaled, CancellationToken token = {});
Task<> Delay(double seconds, CancellationToken token);

// Completes once `predicate` returns true; checks at once. If the predicate throws, the task
// fails with that error.
Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
Task<> WaitUntil(std::function<bool()> predicate, FirstCheck firstCheck, CancellationToken token = {});
// Completes once `predicate` returns false.
Task<> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> predicate, FirstCheck firstCheck, CancellationToken token = {});

}  // namespace engine
