// Base of the waits that the frame loop completes (see FrameWaits.h for the public forms). A wait is
// the shared state of its task: the scheduler polls it once per step of its timing and completes
// it when `Poll` says so; cancelling its token takes it out of the running at once.
#pragma once

#include <cstdint>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"

namespace engine::detail {

enum class WaitTiming { Update, EndOfFrame };

class FrameWait;

// Puts a wait into the scheduler's queue for its timing (TaskScheduler.cpp).
void EnqueueWait(FrameWait* wait, WaitTiming timing);

class FrameWait : public TaskState<void> {
public:
    // Hands a new wait to the scheduler and returns its task. The scheduler owns `wait` from here.
    static Task<> Schedule(FrameWait* wait, WaitTiming timing, const CancellationToken& token);

    // One poll by the scheduler. True when the wait is finished (now or earlier) and can be dropped.
    bool Step() noexcept;
    // Completes the wait as cancelled unless it has completed already.
    void Cancel() noexcept;

protected:
    FrameWait();
    virtual ~FrameWait() = default;
    // True when the awaiter may go on. May throw: the task then fails with that error.
    virtual bool Poll() = 0;
    // Frame in which the wait was created; polls skip it so that every wait sees the next frame.
    std::int64_t CreatedFrame() const noexcept { return createdFrame_; }

private:
    void Destroy() noexcept override { delete this; }

    CancellationRegistration registration_;
    std::int64_t createdFrame_;
};

}  // namespace engine::detail
