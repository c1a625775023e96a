// Where tasks meet the frame loop. The scheduler keeps the pending frame waits (next frame,
// delays, WaitUntil and the like) and runs them from three hooks in the player loop:
//   Update/MainThreadQueue    callbacks posted from other threads (MainThreadDispatcher)
//   Update/Tasks              waits at update timing, in the order they were registered
//   EndOfFrame/EndOfFrameWaits  waits for the end of the frame
// Waits that become ready in the same step resume in FIFO order. The hooks are added on first
// use and again after `PlayerLoop::Reset` dropped them; waits still pending from the loop that was
// reset are cancelled at that point. Waits that completed (were cancelled) without a step to free
// them are freed when the reset drops the hooks.
//
// It also owns the handler for errors nobody awaits (`Task::Forget`, failing posted callbacks).
#pragma once

#include <cstddef>
#include <exception>
#include <functional>

namespace engine {

class TaskScheduler {
public:
    using UnobservedExceptionHandler = std::function<void(std::exception_ptr)>;

    // Adds the frame-loop hooks when they are missing. Waits and main-thread posts call it
    // themselves; start-up calls it once so that posts from other threads are drained even before
    // the first wait.
    static void Install();
    static bool IsInstalled();

    // Cancels every pending frame wait (their awaiters resume with OperationCanceledException).
    // For shutdown and test fixtures; throws InvalidOperationException inside a loop step.
    static void Reset();
    static std::size_t PendingWaitCount();

    // Receives the errors of forgotten tasks and failing posted callbacks; an empty handler
    // restores the default, which logs them with Log::Exception. Never called for cancellation.
    static void SetUnobservedExceptionHandler(UnobservedExceptionHandler handler);
    static void PublishUnobservedException(const std::exception_ptr& error) noexcept;
};

}  // namespace engine
