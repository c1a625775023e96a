/*
 * Completes a wait either from the scheduler's poll or from its token, whichever comes first; the
 * other then finds it completed and does nothing.
 */
#include "engine/async/FrameWait.h"

#include "engine/core/Time.h"

namespace engine::detail {

FrameWait::FrameWait() : createdFrame_(Time::FrameCount()) {}

Task<> FrameWait::Schedule(FrameWait* wait, WaitTiming timing, const CancellationToken& token) {
    // The queue keeps the wait's first reference; the task gets a second one.
    EnqueueWait(wait, timing);
    wait->AddRef();
    Task<> task(wait);
    if (token.CanBeCanceled()) {
        wait->registration_ = token.Register([wait] { wait->Cancel(); });
    }
    return task;
}

bool FrameWait::Step() noexcept {
    if (IsCompleted()) {
        return true;
    }
    try {
        if (!Poll()) {
            return false;
        }
    } catch (...) {
        // A throwing poll also ends the wait: the error goes to the task, and true lets the
        // scheduler drop it.
        registration_.Dispose();
        FinishWithError(std::current_exception());
        return true;
    }
    registration_.Dispose();
    FinishSucceeded();
    return true;
}

void FrameWait::Cancel() noexcept {
    if (IsCompleted()) {
        return;
    }
    registration_.Dispose();
    // The queue is not touched here; the next Step sees the completed wait and returns true.
    FinishCanceled();
}

}  // namespace engine::detail
