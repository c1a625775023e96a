// The start-up step contract: its defaults, the order of a step that declares none, and the
// progress and outcome of a step made from a function.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Exceptions.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"
#include "framework/commands/InitializationStep.h"

using namespace engine;
using namespace framework;

namespace {

class ConsentStep : public IApplicationInitializationStep {
public:
    std::string Name() const override { return "Consent"; }
    float Progress() const override { return 0; }
    Task<> InitializeAsync(CancellationToken) override { return {}; }
};

// The same step with a declared order, so that one test can compare a step that has
// IHaveInitializeOrder with one that lacks it.
class BalanceStep : public ConsentStep, public IHaveInitializeOrder {
public:
    int Order() const override { return -5; }
};

TEST(InitializationStepTest, AStepIsMandatoryIndependentAndLastUnlessItSaysOtherwise) {
    ConsentStep consent;
    EXPECT_TRUE(consent.Mandatory());
    EXPECT_FALSE(consent.DependsOn().has_value());
    // With no declared order the result is the largest int, so in an ascending sort ConsentStep
    // comes after BalanceStep with its -5.
    EXPECT_EQ(IHaveInitializeOrder::OrderOf(consent), std::numeric_limits<int>::max());
    EXPECT_EQ(IHaveInitializeOrder::OrderOf(BalanceStep{}), -5);
}

TEST(InitializationStepTest, ProgressIsZeroWhileTheFunctionRunsAndOneOnlyAfterItSucceeds) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // each gets the source to finish as its argument.
        void (*finish)(TaskCompletionSource<>&);
        TaskStatus status;
        float progress;
    };
    const Case cases[] = {
        {"succeeds", [](TaskCompletionSource<>& s) { s.SetResult(); }, TaskStatus::Succeeded, 1.0f},
        {"fails",
         [](TaskCompletionSource<>& s) { s.SetException(std::make_exception_ptr(IOException("disk"))); },
         TaskStatus::Faulted, 0.0f},
        {"is cancelled", [](TaskCompletionSource<>& s) { s.SetCanceled(); }, TaskStatus::Canceled, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskCompletionSource<> source;
        CancellationToken seen;
        // The source is captured by value, yet finishing the outer one completes the returned
        // task, so the copies share one state. The token is captured by reference so the test can
        // look at it after the call.
        InitializationStep step("RemoteConfig", [source, &seen](CancellationToken token) {
            seen = token;
            return source.Task();
        });
        EXPECT_EQ(step.Name(), "RemoteConfig");
        EXPECT_EQ(step.Progress(), 0.0f);
        CancellationTokenSource cts;
        auto task = step.InitializeAsync(cts.Token());
        EXPECT_FALSE(task.IsCompleted());
        EXPECT_EQ(step.Progress(), 0.0f);
        // Cancelling here only marks the token. The function ignores it, so the task stays open
        // until finish runs, and the first case can still end as Succeeded.
        cts.Cancel();
        EXPECT_TRUE(seen.IsCancellationRequested());  // the function got the caller's token
        c.finish(source);
        // Nothing is pumped between finish and this check, so the outcome has to pass through the
        // step's task at once.
        EXPECT_EQ(task.Status(), c.status);
        EXPECT_EQ(step.Progress(), c.progress);
        if (c.status == TaskStatus::Faulted) {
            EXPECT_THROW(task.GetResult(), IOException);
        }
    }

    // This function throws before it returns a task. InitializeAsync must turn that into a faulted
    // task instead of letting the exception out to the caller.
    InitializationStep throwing("Analytics",
                                [](CancellationToken) -> Task<> { throw FormatException("bad"); });
    auto task = throwing.InitializeAsync({});
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(throwing.Progress(), 0.0f);
}

}  // namespace
