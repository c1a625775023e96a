/*
 * Checks that work begun on other threads comes back to the main thread: posted callbacks in order
 * for each poster, and a coroutine that switches over at the next frame step. Workers post or
 * start coroutines, the main thread steps frames to run what they queued, and a worker is joined
 * before its results are checked.
 */
#include "engine/async/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include "engine/base/Host.h"

#include <atomic>
#include <thread>
#include <vector>

#include "FrameFixture.h"
#include "engine/async/Task.h"

namespace engine {
namespace {

struct Hop {
    std::thread::id startedOn;
    std::thread::id resumedOn;
    std::int64_t frame = -1;
};

// Runs on the calling thread up to the switch. A cancelled switch throws, so resumedOn and frame
// keep their defaults.
Task<> HopToMain(Hop* hop, CancellationToken token) {
    hop->startedOn = std::this_thread::get_id();
    co_await SwitchToMainThread(token);
    hop->resumedOn = std::this_thread::get_id();
    hop->frame = Time::FrameCount();
}

class MainThread : public testing::FrameFixture {};

TEST_F(MainThread, PostsFromOtherThreadsRunOnTheMainThreadInOrder) {
    if (engine::Host::InBrowser()) {
        GTEST_SKIP() << "the browser build has no threads";
    }
    constexpr int Threads = 4;
    constexpr int PostsEach = 500;
    std::vector<std::vector<int>> seen(Threads);
    // Gets an entry only when the thread differs from the last one, so 2000 callbacks on one
    // thread leave a single entry.
    std::vector<std::thread::id> ranOn;
    // Without this count the frame loop could find the queue empty before a worker had begun, and
    // stop at once.
    std::atomic<int> started{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            ++started;
            for (int i = 0; i < PostsEach; ++i) {
                MainThreadDispatcher::Post([&, t, i] {
                    seen[t].push_back(i);
                    if (ranOn.empty() || ranOn.back() != std::this_thread::get_id()) {
                        ranOn.push_back(std::this_thread::get_id());
                    }
                });
            }
        });
    }
    // Frames run while the workers post.
    FramesUntil([&] { return started == Threads && MainThreadDispatcher::PendingCount() == 0; }, 1000);
    for (auto& worker : workers) {
        worker.join();
    }
    // The queue can be empty for a moment while a worker still posts, so the loop may end early;
    // after the joins one more frame runs the rest.
    Frames(1);
    for (int t = 0; t < Threads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(PostsEach));
        for (int i = 0; i < PostsEach; ++i) {
            ASSERT_EQ(seen[t][i], i);
        }
    }
    EXPECT_EQ(ranOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(MainThread, SwitchToMainThreadResumesOnTheMainThreadAtTheNextUpdate) {
    if (engine::Host::InBrowser()) {
        GTEST_SKIP() << "the browser build has no threads";
    }
    Frames(2);
    Hop hop;
    Task<> task;
    std::thread worker([&] { task = HopToMain(&hop, {}); });
    worker.join();
    EXPECT_NE(hop.startedOn, std::this_thread::get_id());
    EXPECT_FALSE(task.IsCompleted());
    Frames(1);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(hop.resumedOn, std::this_thread::get_id());
    EXPECT_EQ(hop.frame, 3);

    // On the main thread it goes on at once; a cancelled token stops it there.
    Hop local;
    EXPECT_TRUE(HopToMain(&local, {}).IsCompletedSuccessfully());
    EXPECT_EQ(local.frame, 3);
    CancellationTokenSource cts;
    Hop canceled;
    std::thread other([&] { task = HopToMain(&canceled, cts.Token()); });
    other.join();
    // The coroutine had already asked for the switch when its thread ended, so this cancels one in
    // flight.
    cts.Cancel();
    Frames(1);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(canceled.frame, -1);
}

}  // namespace
}  // namespace engine
