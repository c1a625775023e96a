/*
 * Times one frame of a freshly reset loop, with nothing added here.
 */
#include <benchmark/benchmark.h>

#include "engine/core/PlayerLoop.h"

static void BM_EmptyFrame(benchmark::State& state) {
    engine::PlayerLoop::Reset();
    for (auto _ : state) {
        engine::PlayerLoop::RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_EmptyFrame);
