/*
 * Measures what it costs to resume suspended coroutines, first one after another along a chain and
 * then many at once from a single frame. In both cases the coroutines start while what they await
 * is still pending. The chain is driven by its completion source alone, whereas the frame waits
 * need the player loop reset and the scheduler installed beforehand.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/async/FrameWaits.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Taking the task by value keeps it in the coroutine frame, so the caller may overwrite its own
// variable.
Task<int> Increment(Task<int> inner) {
    co_return co_await inner + 1;
}

// Builds a chain of tasks each awaiting the one before, then completes the root.
void BM_TaskChain(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TaskCompletionSource<int> source;
        Task<int> chain = source.Task();
        for (int i = 0; i < length; ++i) {
            chain = Increment(chain);
        }
        // Every link is suspended by now, so this one call sets off the whole chain; starting from
        // 0, the last result equals `length`.
        source.SetResult(0);
        benchmark::DoNotOptimize(chain.GetResult());
    }
    state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_TaskChain)->Arg(1000000)->Unit(benchmark::kMillisecond);

Task<> AwaitNextFrame(int* resumed) {
    co_await NextFrame();
    ++*resumed;
}

// Registers many frame waits, then runs the one frame that resumes all of them.
void BM_PendingFrameWaits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    PlayerLoop::Reset();
    Time::Reset();
    TaskScheduler::Install();
    std::vector<Task<>> tasks;
    tasks.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        int resumed = 0;
        // Old tasks are destroyed while the timer is paused.
        tasks.clear();
        for (int i = 0; i < count; ++i) {
            tasks.push_back(AwaitNextFrame(&resumed));
        }
        state.ResumeTiming();
        PlayerLoop::RunFrame(1.0 / 60.0);
        if (resumed != count) {
            state.SkipWithError("Not every wait resumed");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    tasks.clear();
    PlayerLoop::Reset();
}
BENCHMARK(BM_PendingFrameWaits)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
