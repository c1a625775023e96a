/*
 * Pins down how Task coroutines run: bodies start in the call, awaiters continue inside the
 * completion that frees them, and value, fault and cancellation stay distinct through further
 * awaits. Small coroutines are chained onto a TaskCompletionSource or onto completed tasks, and a
 * log or the final status shows order and outcome. The plain tests have no player and settle
 * everything by hand or within the call; only the state machine test at the end steps a frame.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/async/FrameWaits.h"
#include "engine/async/TaskCompletionSource.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

Task<int> Doubled(Task<int> source, Log* log, std::string name) {
    log->push_back(name + " start");
    int value = co_await source;
    log->push_back(name + " resumed");
    co_return value * 2;
}

TEST(Task, StartsEagerlyAndResumesAwaitersInlineInTheOrderTheyAwaited) {
    Log log;
    TaskCompletionSource<int> source;
    Task<int> a = Doubled(source.Task(), &log, "a");
    Task<int> b = Doubled(source.Task(), &log, "b");
    Task<int> c = Doubled(a, &log, "c");
    // Each body ran up to its await before the call returned.
    EXPECT_EQ(log, (Log{"a start", "b start", "c start"}));
    EXPECT_FALSE(a.IsCompleted());

    source.SetResult(5);
    log.push_back("after set");
    // SetResult(5) runs a, which finishes with 10 and resumes its own awaiter c before the source
    // gets to b; all of it happens before SetResult returns.
    EXPECT_EQ(log,
              (Log{"a start", "b start", "c start", "a resumed", "c resumed", "b resumed", "after set"}));
    EXPECT_EQ(a.GetResult(), 10);
    EXPECT_EQ(b.GetResult(), 10);
    EXPECT_EQ(c.GetResult(), 20);

    // Awaiting what has completed continues within the call.
    Task<int> d = Doubled(c, &log, "d");
    EXPECT_TRUE(d.IsCompletedSuccessfully());
    EXPECT_EQ(d.GetResult(), 40);
}

// Awaiting a completed task does not suspend, so thrower runs within the call, yet inside the
// coroutine body after an await; what it throws ends up in the task.
Task<int> Throwing(std::function<void()> thrower) {
    co_await Task<>::CompletedTask();
    thrower();
    co_return 1;
}

// Handlers are tried in order, so the cancellation one stands first: a cancellation reads
// "canceled" and cannot reach the general handler.
Task<std::string> Describe(Task<int> task) {
    try {
        int value = co_await task;
        co_return "value " + std::to_string(value);
    } catch (const OperationCanceledException&) {
        co_return std::string("canceled");
    } catch (const Exception& e) {
        co_return std::string(e.TypeName()) + " " + e.Message();
    }
}

Task<int> PassThrough(Task<int> task) {
    co_return co_await task;
}

TEST(Task, OutcomesAreToldApartAndReachEveryAwaiter) {
    struct Case {
        const char* name;
        std::function<Task<int>()> make;
        TaskStatus status;
        std::string seen;
    };
    const std::vector<Case> cases = {
        {"coroutine value", [] { return Throwing([] {}); }, TaskStatus::Succeeded, "value 1"},
        {"FromResult", [] { return Task<int>::FromResult(7); }, TaskStatus::Succeeded, "value 7"},
        {"coroutine throws", [] { return Throwing([] { throw InvalidOperationException("boom"); }); },
         TaskStatus::Faulted, "InvalidOperationException boom"},
        {"FromException", [] { return Task<int>::FromException(IOException("disk")); }, TaskStatus::Faulted,
         "IOException disk"},
        {"coroutine cancels", [] { return Throwing([] { throw OperationCanceledException(); }); },
         TaskStatus::Canceled, "canceled"},
        {"FromCanceled", [] { return Task<int>::FromCanceled(); }, TaskStatus::Canceled, "canceled"},
        {"cancelled wait",
         [] {
             CancellationTokenSource cts;
             cts.Cancel();
             // The token is a parameter and not a capture: the closure is a temporary that is gone
             // after this statement, while parameters are copied into the coroutine's frame. The
             // source may go too, since it was cancelled before the wait was made and the task has
             // completed by then.
             return PassThrough([](CancellationToken token) -> Task<int> {
                 co_await NextFrame(token);
                 co_return 1;
             }(cts.Token()));
         },
         TaskStatus::Canceled, "canceled"},
        {"token checked",
         [] {
             CancellationTokenSource cts;
             cts.Cancel();
             return Throwing([token = cts.Token()] { token.ThrowIfCancellationRequested(); });
         },
         TaskStatus::Canceled, "canceled"},
        {"cancellation turned into a fault",
         [] {
             CancellationTokenSource cts;
             cts.Cancel();
             return PassThrough([](CancellationToken token) -> Task<int> {
                 try {
                     co_await NextFrame(token);
                 } catch (const OperationCanceledException&) {
                     // What the handler throws decides the outcome, so the task is faulted and no
                     // longer counts as cancelled.
                     throw InvalidOperationException("gave up");
                 }
                 co_return 1;
             }(cts.Token()));
         },
         TaskStatus::Faulted, "InvalidOperationException gave up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Task<int> task = c.make();
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Status(), c.status);
        EXPECT_EQ(task.IsCompletedSuccessfully(), c.status == TaskStatus::Succeeded);
        EXPECT_EQ(task.IsFaulted(), c.status == TaskStatus::Faulted);
        EXPECT_EQ(task.IsCanceled(), c.status == TaskStatus::Canceled);
        // A cancelled task carries an exception too, so a non-null Exception() alone does not mean
        // a fault.
        EXPECT_EQ(task.Exception() != nullptr, c.status != TaskStatus::Succeeded);
        EXPECT_EQ(Describe(task).GetResult(), c.seen);
        // An awaiter that does not catch takes the same outcome.
        Task<int> relayed = PassThrough(task);
        EXPECT_EQ(relayed.Status(), c.status);
        EXPECT_EQ(Describe(relayed).GetResult(), c.seen);
        if (c.status == TaskStatus::Canceled) {
            EXPECT_THROW(task.GetResult(), OperationCanceledException);
        } else if (c.status == TaskStatus::Faulted) {
            EXPECT_THROW(task.GetResult(), Exception);
        }
    }
}

TEST(Task, PendingTasksAndCompletionSourcesRejectMisuse) {
    TaskCompletionSource<> source;
    Task<> task = source.Task();
    // Reading a pending task throws instead of blocking.
    EXPECT_THROW(task.GetResult(), InvalidOperationException);
    source.SetResult();
    // Once the source is settled, the Try forms report false and the plain forms throw; the task
    // keeps its first outcome.
    EXPECT_FALSE(source.TrySetResult());
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetCanceled(), InvalidOperationException);
    EXPECT_THROW(source.SetException(IOException()), InvalidOperationException);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // A default task has completed: a field holding "no work in flight" can be awaited.
    EXPECT_TRUE(Task<>().IsCompletedSuccessfully());
    EXPECT_EQ(Task<int>().GetResult(), 0);
}

Task<int> Child(int value) {
    co_return value;
}

Task<long long> SumOfChildren(int count) {
    // The sum for 100000 children is 4,999,950,000, beyond a 32-bit int.
    long long sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += co_await Child(i);
    }
    co_return sum;
}

Task<int> Increment(Task<int> inner) {
    co_return co_await inner + 1;
}

// Both chains are deep enough to overflow the stack of the unoptimised sanitizer build if each
// step nested a call.
TEST(Task, LongChainsNeitherRecurseNorOverflow) {
    constexpr int Count = 100000;
    // Each child has completed before it is awaited, so this covers a long run of awaits that do
    // not suspend.
    Task<long long> sum = SumOfChildren(Count);
    ASSERT_TRUE(sum.IsCompletedSuccessfully());
    EXPECT_EQ(sum.GetResult(), static_cast<long long>(Count) * (Count - 1) / 2);

    TaskCompletionSource<int> source;
    Task<int> chain = source.Task();
    for (int i = 0; i < Count; ++i) {
        // Each link awaits the one before it, so setting the source to 0 has to run through all
        // 100000 links, each adding 1, before SetResult returns.
        chain = Increment(chain);
    }
    EXPECT_FALSE(chain.IsCompleted());
    source.SetResult(0);
    ASSERT_TRUE(chain.IsCompletedSuccessfully());
    EXPECT_EQ(chain.GetResult(), Count);
}

// A switch of a tiny state machine: exit the current state, make the target current, enter it.
// Entering "win" starts a switch to "lobby" from inside its own Enter.
struct MiniMachine {
    // Empty means no state yet, and GoTo then logs no exit.
    std::string current;
    bool lobbyWaitsAFrame = false;
    Log log;
};

Task<> Enter(MiniMachine* machine, std::string state);

Task<> GoTo(MiniMachine* machine, std::string state) {
    if (!machine->current.empty()) {
        machine->log.push_back("exit " + machine->current);
        co_await Task<>::CompletedTask();
    }
    // Set before Enter runs, because the switch that "win" starts from its own Enter must find
    // "win" as the state to exit. Set afterwards, the log would show a second exit of gameplay and
    // the outer switch would overwrite "lobby" with "win".
    machine->current = state;
    co_await Enter(machine, state);
    machine->log.push_back("switched " + state);
}

Task<> Enter(MiniMachine* machine, std::string state) {
    machine->log.push_back("enter " + state);
    if (state == "win") {
        // Runs as far as it can before returning, so the next line can log whether the nested
        // switch already got to its end.
        Task<> toLobby = GoTo(machine, "lobby");
        machine->log.push_back(toLobby.IsCompleted() ? "nested done" : "nested pending");
        co_await toLobby;
        machine->log.push_back("win resumed");
    } else if (state == "lobby" && machine->lobbyWaitsAFrame) {
        co_await NextFrame();
        machine->log.push_back("lobby ready");
    }
}

class TaskFrames : public testing::FrameFixture {};

TEST_F(TaskFrames, ReentrantSwitchFromInsideEnterCompletesBeforeTheOuterSwitch) {
    MiniMachine instant{"gameplay", false, {}};
    Task<> outer = GoTo(&instant, "win");
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
    EXPECT_EQ(instant.current, "lobby");
    EXPECT_EQ(instant.log, (Log{"exit gameplay", "enter win", "exit win", "enter lobby", "switched lobby",
                                "nested done", "win resumed", "switched win"}));

    MiniMachine waiting{"gameplay", true, {}};
    outer = GoTo(&waiting, "win");
    EXPECT_FALSE(outer.IsCompleted());
    EXPECT_EQ(waiting.current, "lobby");
    // Only the lobby's frame wait is open; the outer switch hangs behind it although current is
    // already "lobby".
    EXPECT_EQ(waiting.log, (Log{"exit gameplay", "enter win", "exit win", "enter lobby", "nested pending"}));
    Frames(1);
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
    // One step unwinds the chain from the inside out: the lobby's Enter, its switch, the Enter of
    // "win", then the outer switch.
    EXPECT_EQ(waiting.log, (Log{"exit gameplay", "enter win", "exit win", "enter lobby", "nested pending",
                                "lobby ready", "switched lobby", "win resumed", "switched win"}));
}

}  // namespace
}  // namespace engine
