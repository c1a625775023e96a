// Waits that share one cancellation token against the same waits without one, cancelling pending
// waits, and a synchronously completing await against a plain function call.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/async/FrameWaits.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/base/CancellationToken.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The counter moves only if the wait ends normally, as a cancellation would throw past the
// increment. `resumed` must outlive the suspended coroutine, which writes through it later.
Task<> AwaitNextFrameWith(CancellationToken token, int* resumed) {
    co_await NextFrame(token);
    ++*resumed;
}

// The catch swallows the cancellation, so the counter also moves for a cancelled wait. That makes
// it a count of coroutines that ran to their end.
Task<> AwaitDelayWith(CancellationToken token, int* ended) {
    try {
        co_await Delay(1000.0, token);
    } catch (const OperationCanceledException&) {
    }
    ++*ended;
}

// The scheduler is installed last, onto a loop and clock that have just been reset, so no
// benchmark starts with waits or time from the one before.
void ResetLoop() {
    PlayerLoop::Reset();
    Time::Reset();
    TaskScheduler::Install();
}

// `count` coroutines wait for the next frame, with one token between them or none; the frame that
// resumes them all is measured.
void FrameWaits(benchmark::State& state, bool shareToken) {
    const int count = static_cast<int>(state.range(0));
    ResetLoop();
    std::vector<Task<>> tasks;
    tasks.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        CancellationTokenSource source;
        // Both variants run the same coroutine and differ only in this token, so the gap between
        // their times is the cost of the shared token.
        CancellationToken token = shareToken ? source.Token() : CancellationToken::None();
        int resumed = 0;
        // Tasks of the previous iteration are destroyed here, while the timer is paused, and the
        // vector keeps its capacity for the new ones.
        tasks.clear();
        for (int i = 0; i < count; ++i) {
            // Nothing awaits these tasks, so each coroutine has to reach its wait during this call
            // for the coming frame to resume it.
            tasks.push_back(AwaitNextFrameWith(token, &resumed));
        }
        state.ResumeTiming();
        PlayerLoop::RunFrame(1.0 / 60.0);
        // Guards the measurement: a frame that left some waits pending would look faster than it
        // is.
        if (resumed != count) {
            state.SkipWithError("Not every wait resumed");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    tasks.clear();
    PlayerLoop::Reset();
}

void BM_FrameWaitsNoToken(benchmark::State& state) {
    FrameWaits(state, false);
}
void BM_FrameWaitsSharedToken(benchmark::State& state) {
    FrameWaits(state, true);
}
// Three sizes a factor of ten apart show whether the cost per wait stays level as the count grows.
BENCHMARK(BM_FrameWaitsNoToken)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWaitsSharedToken)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Cancelling `count` pending waits whose tasks are only held.
void BM_CancelHeldWaits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetLoop();
    std::vector<Task<>> tasks;
    tasks.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration cancels its own source, so the next batch starts from a token that is not
        // yet cancelled.
        CancellationTokenSource source;
        tasks.clear();
        for (int i = 0; i < count; ++i) {
            // The delay's own task is stored with no coroutine around it, which leaves out the
            // cost of resuming an awaiter and of throwing into it.
            tasks.push_back(Delay(1000.0, source.Token()));
        }
        state.ResumeTiming();
        source.Cancel();
    }
    state.SetItemsProcessed(state.iterations() * count);
    tasks.clear();
    PlayerLoop::Reset();
}
BENCHMARK(BM_CancelHeldWaits)->Arg(1000);

// Cancelling `count` pending waits awaited by coroutines that catch the cancellation.
void BM_CancelAwaitedWaits(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetLoop();
    std::vector<Task<>> tasks;
    tasks.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        CancellationTokenSource source;
        int ended = 0;
        tasks.clear();
        for (int i = 0; i < count; ++i) {
            // No frame runs in this benchmark, so the delays cannot elapse and only Cancel can end
            // them.
            tasks.push_back(AwaitDelayWith(source.Token(), &ended));
        }
        state.ResumeTiming();
        source.Cancel();
        // Checked straight after Cancel with no frame between, so this also requires Cancel to
        // resume every waiter before it returns.
        if (ended != count) {
            state.SkipWithError("Not every wait ended");
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    tasks.clear();
    PlayerLoop::Reset();
}
BENCHMARK(BM_CancelAwaitedWaits)->Arg(1000);

// Cancelling `count` pending waits awaited by coroutines that let the cancellation end them.
Task<> AwaitDelayUncaught(CancellationToken token) {
    // The exception leaves the coroutine body here and ends its task. Compared with
    // AwaitDelayWith, this shows what catching inside the coroutine changes.
    co_await Delay(1000.0, token);
}

void BM_CancelAwaitedWaitsUncaught(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ResetLoop();
    std::vector<Task<>> tasks;
    tasks.reserve(count);
    for (auto _ : state) {
        state.PauseTiming();
        CancellationTokenSource source;
        tasks.clear();
        for (int i = 0; i < count; ++i) {
            tasks.push_back(AwaitDelayUncaught(source.Token()));
        }
        state.ResumeTiming();
        source.Cancel();
    }
    state.SetItemsProcessed(state.iterations() * count);
    tasks.clear();
    PlayerLoop::Reset();
}
BENCHMARK(BM_CancelAwaitedWaitsUncaught)->Arg(1000);

// Never suspends, so an await of its task finds the result ready.
Task<int> Answer(int x) {
    co_return x + 1;
}

// A count of 3 gives 1 + 2 + 3 = 6. The 10000 used below gives 50005000, which still fits an int.
Task<int> SumOfAnswers(int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += co_await Answer(i);
    }
    co_return sum;
}

// One synchronously completing `co_await` of a `Task<int>` per item.
void BM_SyncAwaitTaskInt(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The result can be read at once, without a player loop, because nothing in the coroutine
        // suspends. The outer task is one per iteration, spread over `count` inner ones.
        benchmark::DoNotOptimize(SumOfAnswers(count).GetResult());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SyncAwaitTaskInt)->Arg(10000);

// Baseline: one call through a `std::function` per item.
void BM_StdFunctionCall(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::function<int(int)> answer = [](int x) { return x + 1; };
    // Makes the compiler treat the stored target as unknown, so the calls below stay indirect
    // instead of being folded into the loop.
    benchmark::DoNotOptimize(answer);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < count; ++i) {
            sum += answer(i);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StdFunctionCall)->Arg(10000);

}  // namespace
}  // namespace engine
