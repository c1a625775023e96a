/*
 * Checks how WhenAll and WhenAny combine several tasks: the first waits for all inputs and picks
 * the failure to report by position, the second takes over the outcome of the first input to
 * finish. The tests mostly hand in tasks of completion sources and settle those by hand in a
 * chosen order, so no player or frame is involved and a result can be read right after the call
 * that settles it.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"
#include "engine/async/WhenAny.h"

namespace engine {
namespace {

enum class Outcome { Value, Fault, Cancel };

// value doubles as the position of the source, so a result or an "error 1" text tells which task
// it came from.
void Complete(TaskCompletionSource<int>& source, Outcome outcome, int value) {
    switch (outcome) {
        case Outcome::Value:
            source.SetResult(value);
            break;
        case Outcome::Fault:
            source.SetException(IOException("error " + std::to_string(value)));
            break;
        case Outcome::Cancel:
            source.SetCanceled();
            break;
    }
}

// GetResult rethrows a failure, so one string covers all three outcomes. Each value is followed by
// a space, hence the expected "0 1 2 ".
std::string Describe(const Task<std::vector<int>>& task) {
    try {
        std::string text;
        for (int v : task.GetResult()) {
            text += std::to_string(v) + " ";
        }
        return text;
    } catch (const OperationCanceledException&) {
        return "canceled";
    } catch (const Exception& e) {
        return e.Message();
    }
}

TEST(WhenAll, CompletesAfterEveryTaskWithTheFirstFailureInOrder) {
    struct Case {
        const char* name;
        std::vector<Outcome> outcomes;
        std::string expected;
    };
    // Tasks are completed last to first, so "first in order" differs from "first in time".
    const std::vector<Case> cases = {
        {"all succeed", {Outcome::Value, Outcome::Value, Outcome::Value}, "0 1 2 "},
        {"one fails", {Outcome::Value, Outcome::Fault, Outcome::Value}, "error 1"},
        {"two fail", {Outcome::Fault, Outcome::Value, Outcome::Fault}, "error 0"},
        {"failure beats cancellation", {Outcome::Cancel, Outcome::Fault, Outcome::Value}, "error 1"},
        {"cancelled", {Outcome::Value, Outcome::Cancel, Outcome::Value}, "canceled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TaskCompletionSource<int>> sources(c.outcomes.size());
        std::vector<Task<int>> tasks;
        for (auto& source : sources) {
            tasks.push_back(source.Task());
        }
        Task<std::vector<int>> all = WhenAll(tasks);
        // Runs i through 2, 1, 0; comparing before decrementing keeps the unsigned index from
        // wrapping inside the body.
        for (std::size_t i = sources.size(); i-- > 0;) {
            // A failure does not end the wait early: in "one fails", source 1 fails second and the
            // result stays open until source 0 is set.
            EXPECT_FALSE(all.IsCompleted());
            Complete(sources[i], c.outcomes[i], static_cast<int>(i));
        }
        ASSERT_TRUE(all.IsCompleted());
        // In "two fail" task 2 fails first in time, yet "error 0" is reported. A fault also wins
        // over a cancellation at a lower position.
        EXPECT_EQ(Describe(all), c.expected);
    }

    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
    TaskCompletionSource<> a;
    Task<> both = WhenAll(a.Task(), Task<>::CompletedTask());
    EXPECT_FALSE(both.IsCompleted());
    a.SetCanceled();
    EXPECT_TRUE(both.IsCanceled());
    auto pair = WhenAll(Task<int>::FromResult(4), Task<std::string>::FromResult("four"));
    EXPECT_EQ(pair.GetResult(), std::make_tuple(4, std::string("four")));
}

TEST(WhenAny, TakesTheFirstCompletedAndLeavesTheOthersRunning) {
    struct Case {
        const char* name;
        Outcome outcome;
        TaskStatus status;
    };
    const std::vector<Case> cases = {
        {"winner succeeds", Outcome::Value, TaskStatus::Succeeded},
        {"winner fails", Outcome::Fault, TaskStatus::Faulted},
        {"winner cancelled", Outcome::Cancel, TaskStatus::Canceled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TaskCompletionSource<int>> sources(3);
        std::vector<Task<int>> tasks;
        for (auto& source : sources) {
            tasks.push_back(source.Task());
        }
        Task<std::size_t> any = WhenAny(tasks);
        EXPECT_FALSE(any.IsCompleted());
        Complete(sources[2], c.outcome, 2);
        EXPECT_EQ(any.Status(), c.status);
        if (c.status == TaskStatus::Succeeded) {
            EXPECT_EQ(any.GetResult(), 2u);
        }
        // The losers were not cancelled and still complete normally.
        EXPECT_FALSE(tasks[0].IsCompleted());
        sources[0].SetResult(10);
        sources[1].SetResult(11);
        EXPECT_EQ(tasks[0].GetResult(), 10);
        // The losers finishing later must not change the result.
        EXPECT_EQ(any.Status(), c.status);
    }

    // Among tasks that have completed already, the first in order wins.
    TaskCompletionSource<> pending;
    // Position 0 is still pending while 1 and 2 have completed, so the answer is 1.
    EXPECT_EQ(WhenAny(pending.Task(), Task<int>::FromResult(1), Task<>::CompletedTask()).GetResult(), 1u);
    pending.SetResult();
    // An empty set has no winner and throws, whereas WhenAll completes at once for it.
    EXPECT_THROW(WhenAny(std::vector<Task<>>{}).Forget(), ArgumentException);
}

}  // namespace
}  // namespace engine
