/*
 * Checks at which frame and loop phase the frame waits resume, how often conditions are polled,
 * how delays follow the clock, and what cancellation, a loop reset and a shutdown do to pending
 * waits. The tests make waits between frames or from a loop hook, step a player by 0.1 s frames
 * and compare the outcome with the expected one. Record links the two in several of them: it
 * awaits the wait and writes what it saw into a Resumed that the test reads afterwards.
 */
#include "engine/async/FrameWaits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/base/CancellationToken.h"

namespace engine {
namespace {

// The defaults mark an awaiter that has not run on: frame -1 is never reached, and Input is a
// phase the case table does not expect.
struct Resumed {
    std::int64_t frame = -1;
    LoopPhase phase = LoopPhase::Input;
    bool canceled = false;
};

// Swallows the cancellation, so the returned task succeeds even when the wait was cancelled, and
// frame and phase are written on both paths. The object behind out must outlive the coroutine.
Task<> Record(Task<> wait, Resumed* out) {
    try {
        co_await wait;
    } catch (const OperationCanceledException&) {
        out->canceled = true;
    }
    out->frame = Time::FrameCount();
    out->phase = PlayerLoop::CurrentPhase();
}

class FrameWaits : public testing::FrameFixture {};

TEST_F(FrameWaits, EachWaitResumesAtItsFrameAndPhase) {
    struct Case {
        const char* name;
        std::function<Task<>()> make;
        // Frames from the start of the case to the resumption of a wait made between frames and of
        // one made during the component updates of the second frame, and the phase of both.
        std::int64_t fromOutside;
        std::int64_t fromUpdate;
        LoopPhase phase;
    };
    // A wait made by the hook in frame 2 counts from there: DelayFrame(3) gives 2 + 3 = 5.
    // Delay(0.25) needs three 0.1 s frames, so 3 from outside and 5 from the update. Yield and
    // WaitForEndOfFrame still resume within frame 2.
    const std::vector<Case> cases = {
        {"NextFrame", [] { return NextFrame(); }, 1, 3, LoopPhase::Update},
        {"Yield", [] { return Yield(); }, 1, 2, LoopPhase::Update},
        {"WaitForEndOfFrame", [] { return WaitForEndOfFrame(); }, 1, 2, LoopPhase::EndOfFrame},
        {"DelayFrame(3)", [] { return DelayFrame(3); }, 3, 5, LoopPhase::Update},
        {"Delay(0)", [] { return Delay(0); }, 1, 3, LoopPhase::Update},
        {"Delay(0.25)", [] { return Delay(0.25); }, 3, 5, LoopPhase::Update},
        {"WaitUntil next frame", [] { return WaitUntil([] { return true; }, FirstCheck::NextFrame); }, 1, 3,
         LoopPhase::Update},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t base = Time::FrameCount();
        Resumed outside;
        Resumed inside;
        Task<> a = Record(c.make(), &outside);
        Task<> b;
        auto hook = PlayerLoop::Add(LoopPhase::Update, LoopSlot::Components, [&] {
            if (Time::FrameCount() == base + 2) {
                b = Record(c.make(), &inside);
            }
        });
        // b is a default task until the hook runs, and a default task counts as completed, so
        // without the frame check the loop could stop after frame 1 with the inner wait never
        // made.
        FramesUntil([&] { return a.IsCompleted() && b.IsCompleted() && Time::FrameCount() >= base + 2; }, 10);
        // The hook captures this iteration's locals by reference and must be gone before they are.
        PlayerLoop::Remove(hook);
        EXPECT_EQ(outside.frame - base, c.fromOutside);
        EXPECT_EQ(inside.frame - base, c.fromUpdate);
        EXPECT_EQ(outside.phase, c.phase);
        EXPECT_EQ(inside.phase, c.phase);
    }
}

TEST_F(FrameWaits, WaitsReadyInTheSameStepResumeInTheOrderTheyWereMade) {
    std::string order;
    bool open = false;
    auto append = [](Task<> wait, std::string* out, char mark) -> Task<> {
        co_await wait;
        *out += mark;
    };
    std::vector<Task<>> tasks;
    tasks.push_back(append(Delay(0), &order, 'a'));
    tasks.push_back(append(WaitUntil([&] { return open; }), &order, 'b'));
    tasks.push_back(append(NextFrame(), &order, 'c'));
    tasks.push_back(append(DelayFrame(1), &order, 'd'));
    tasks.push_back(append(Yield(), &order, 'e'));
    tasks.push_back(append(WaitWhile([&] { return !open; }, FirstCheck::NextFrame), &order, 'f'));
    // Opened only after all waits exist: a WaitUntil made with the condition already true would
    // complete in the call and put its mark ahead of the others.
    open = true;
    Frames(1);
    EXPECT_EQ(order, "abcdef");
}

TEST_F(FrameWaits, WaitUntilAndWhileCheckOncePerFrameFromTheirFirstCheck) {
    struct Case {
        const char* name;
        bool until;
        FirstCheck first;
        int checksAtCall;
        int completionFrame;
    };
    // The condition turns true on its third check.
    const std::vector<Case> cases = {
        {"WaitUntil now", true, FirstCheck::Immediately, 1, 2},
        {"WaitUntil next frame", true, FirstCheck::NextFrame, 0, 3},
        {"WaitWhile now", false, FirstCheck::Immediately, 1, 2},
        {"WaitWhile next frame", false, FirstCheck::NextFrame, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int checks = 0;
        // Comparing with until lets one predicate serve both forms: checks 1 and 2 give false for
        // WaitUntil and true for WaitWhile, and the third flips both, which ends the wait. With a
        // check in the call, the third falls in frame 2, otherwise in frame 3.
        std::function<bool()> predicate = [&, until = c.until] { return (++checks >= 3) == until; };
        // Immediately is requested by leaving the argument out, so the default is covered as well.
        Task<> wait = c.first == FirstCheck::Immediately
                          ? (c.until ? WaitUntil(predicate) : WaitWhile(predicate))
                          : (c.until ? WaitUntil(predicate, c.first) : WaitWhile(predicate, c.first));
        EXPECT_EQ(checks, c.checksAtCall);
        EXPECT_EQ(FramesUntil([&] { return wait.IsCompleted(); }, 10), c.completionFrame);
        EXPECT_EQ(checks, 3);
        EXPECT_TRUE(wait.IsCompletedSuccessfully());
    }

    // Already true: the first form completes within the call, the second still waits a frame.
    int calls = 0;
    auto yes = [&] {
        ++calls;
        return true;
    };
    EXPECT_TRUE(WaitUntil(yes).IsCompletedSuccessfully());
    Task<> later = WaitUntil(yes, FirstCheck::NextFrame);
    // Still 1 from the first form: asking for the next frame does not run the condition in the
    // call.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(later.IsCompleted());
    Frames(1);
    EXPECT_TRUE(later.IsCompletedSuccessfully());

    // A throwing condition fails the wait with its error.
    Task<> failing = WaitUntil([]() -> bool { throw IOException("sensor"); }, FirstCheck::NextFrame);
    Frames(1);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.GetResult(), IOException);
}

TEST_F(FrameWaits, DelaysFollowTheirClockAndTheTimeScale) {
    struct Case {
        DelayType type;
        float scale;
        int frames;  // with 0.1 s frames; 0 = does not complete
    };
    const std::vector<Case> cases = {
        {DelayType::Scaled, 1.0f, 10},   {DelayType::Scaled, 5.0f, 2},    {DelayType::Scaled, 0.0f, 0},
        {DelayType::Unscaled, 1.0f, 10}, {DelayType::Unscaled, 5.0f, 10}, {DelayType::Unscaled, 0.0f, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.type == DelayType::Scaled ? "scaled" : "unscaled") << " x" << c.scale);
        Time::SetTimeScale(c.scale);
        Task<> delay = Delay(1.0, c.type);
        int frames = FramesUntil([&] { return delay.IsCompleted(); }, 50);
        // A delay that ran into the 50 frame limit is compared as 0. At scale 5 a frame adds 0.5 s
        // of scaled time, hence 2 frames for 1 s.
        EXPECT_EQ(delay.IsCompleted() ? frames : 0, c.frames);
        if (!delay.IsCompleted()) {
            // A frozen delay starts counting again once time runs.
            Time::SetTimeScale(1.0f);
            // The frozen frames count for nothing, so the full second is still due. Ten additions
            // of 0.1 in double come to slightly less than 1.0, so a plain running sum compared
            // strictly would take 11 frames instead of 10.
            EXPECT_EQ(FramesUntil([&] { return delay.IsCompleted(); }, 50), 10);
        }
    }
    EXPECT_THROW(Delay(-1).Forget(), ArgumentOutOfRangeException);
    EXPECT_THROW(DelayFrame(-1).Forget(), ArgumentOutOfRangeException);
    // Zero frames complete in the call, unlike Delay(0), which waits for the next frame.
    EXPECT_TRUE(DelayFrame(0).IsCompletedSuccessfully());
}

TEST_F(FrameWaits, CancellingTheTokenDropsTheWaitAndCancelsTheAwaiterAtOnce) {
    const std::vector<std::function<Task<>(CancellationToken)>> waits = {
        [](CancellationToken t) { return NextFrame(t); },
        [](CancellationToken t) { return Yield(t); },
        [](CancellationToken t) { return WaitForEndOfFrame(t); },
        [](CancellationToken t) { return DelayFrame(2, t); },
        [](CancellationToken t) { return Delay(1, t); },
        [](CancellationToken t) { return Delay(1, DelayType::Unscaled, t); },
        [](CancellationToken t) { return WaitUntil([] { return false; }, t); },
        [](CancellationToken t) { return WaitWhile([] { return true; }, FirstCheck::NextFrame, t); },
    };
    for (std::size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE(i);
        CancellationTokenSource cts;
        Resumed resumed;
        Frames(1);
        Task<> task = Record(waits[i](cts.Token()), &resumed);
        EXPECT_FALSE(task.IsCompleted());
        EXPECT_EQ(TaskScheduler::PendingWaitCount(), 1u);
        cts.Cancel();
        // Resumed inside Cancel, between frames, not by a later loop step.
        EXPECT_TRUE(resumed.canceled);
        EXPECT_EQ(resumed.frame, Time::FrameCount());
        EXPECT_EQ(TaskScheduler::PendingWaitCount(), 0u);
        // Runs past the frames where the next-frame and two-frame waits would have been due. The
        // task counts as successful because Record caught the cancellation.
        Frames(3);
        EXPECT_TRUE(task.IsCompletedSuccessfully());

        // A token cancelled beforehand gives a cancelled wait without registering anything.
        Task<> early = waits[i](cts.Token());
        EXPECT_TRUE(early.IsCanceled());
        EXPECT_EQ(TaskScheduler::PendingWaitCount(), 0u);
    }
}

TEST_F(FrameWaits, ALoopResetEndsTheOldLoopsWaitsAndResetCancelsPendingOnes) {
    Resumed orphan;
    Task<> old = Record(DelayFrame(5), &orphan);
    // A player shutting down clears the loop; the next run starts from frame 0 again.
    GetPlayer().Shutdown();
    EXPECT_FALSE(TaskScheduler::IsInstalled());
    // The shutdown removes the hooks but does not resume the waiting coroutine, which stays
    // suspended until the scheduler is installed again.
    EXPECT_FALSE(orphan.canceled);
    Player next;
    // The next wait puts the hooks back and ends the wait of the loop that was reset.
    Task<> wait = NextFrame();
    EXPECT_TRUE(TaskScheduler::IsInstalled());
    EXPECT_TRUE(orphan.canceled);
    next.StepFrame(Step);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());

    Resumed resumed;
    Task<> waiting = Record(Delay(100), &resumed);
    TaskScheduler::Reset();
    EXPECT_TRUE(resumed.canceled);
    EXPECT_EQ(TaskScheduler::PendingWaitCount(), 0u);
}

TEST_F(FrameWaits, AWaitCancelledInTheLastFrameIsFreedWhenThePlayerShutsDown) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    CancellationTokenSource cts;
    Resumed resumed;
    // The predicate owns a copy of held and the task handle is dropped, so after held.reset() the
    // stored wait alone keeps the integer alive and watch shows when it is freed.
    Record(WaitUntil([held] { return *held > 0; }, cts.Token()), &resumed).Forget();
    held.reset();
    cts.Cancel();
    EXPECT_TRUE(resumed.canceled);
    EXPECT_FALSE(watch.expired());  // the queue still holds the wait until a step or the shutdown
    GetPlayer().Shutdown();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace engine
