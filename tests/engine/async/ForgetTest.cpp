/*
 * Checks where the errors of forgotten tasks end up: in the log by default, or in a handler that
 * the program installs. Tasks that fail at once, after a frame or through a completion source are
 * all covered, and frames are stepped so that pending work can finish.
 */
#include <gtest/gtest.h>

#include <exception>
#include <vector>

#include "FrameFixture.h"
#include "engine/async/FrameWaits.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// A cancelled token ends the wait itself, so the throw below is not reached.
Task<> FailAfterAFrame(CancellationToken token) {
    co_await NextFrame(token);
    throw InvalidOperationException("lost work");
}

class Forget : public testing::FrameFixture {};

TEST_F(Forget, FailuresReachTheLogAndCancellationStaysQuiet) {
    LogCapture log;
    FailAfterAFrame({}).Forget();
    Task<>::FromException(IOException("at once")).Forget();
    CancellationTokenSource cts;
    FailAfterAFrame(cts.Token()).Forget();
    Task<>::FromCanceled().Forget();
    // Cancelled before any frame runs, so of the four forgotten tasks two fail and two are
    // cancelled, which leaves two log entries.
    cts.Cancel();
    Frames(2);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.Contains(LogType::Exception, "IOException: at once"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: lost work"));
}

TEST_F(Forget, TheHandlerCanBeReplacedAndMayThrowWithoutHarm) {
    std::vector<std::exception_ptr> seen;
    TaskScheduler::SetUnobservedExceptionHandler([&](std::exception_ptr error) {
        // Recorded before the throw, so both errors are counted even though the handler fails each
        // time.
        seen.push_back(error);
        throw std::runtime_error("handler broke");
    });
    TaskCompletionSource<int> source;
    // Forgotten while still pending; the failure set afterwards must reach the handler too.
    source.Task().Forget();
    source.SetException(IOException("late"));
    // A posted callback that throws goes the same way; the queue keeps draining.
    bool after = false;
    MainThreadDispatcher::Post([] { throw ArgumentException("posted"); });
    MainThreadDispatcher::Post([&] { after = true; });
    Frames(1);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_THROW(std::rethrow_exception(seen[0]), IOException);
    EXPECT_THROW(std::rethrow_exception(seen[1]), ArgumentException);
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace engine
