// Costs of the text paths that run often: HUD timers and counters are formatted every frame they
// change, and the save encoder counts the UTF-16 units of every string it writes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/StringFormat.h"
#include "engine/base/Utf16.h"

static void BM_FormatTimer(benchmark::State& state) {
    int seconds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::StringFormat::Format("{0:D2}:{1:D2}", seconds / 60, seconds % 60));
        seconds = (seconds + 1) % 6000;
    }
}
BENCHMARK(BM_FormatTimer);

static void BM_FormatGroupedTwoDecimals(benchmark::State& state) {
    double value = 1234.567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::StringFormat::Format("{0:N2}K", value));
        value += 0.001;
    }
}
BENCHMARK(BM_FormatGroupedTwoDecimals);

static void BM_FormatShortestFloat(benchmark::State& state) {
    float value = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::StringFormat::Format("{0}/{1}", value, 10.0f));
        value += 0.25f;
    }
}
BENCHMARK(BM_FormatShortestFloat);

static void BM_Utf16LengthOfMixedText(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 64; ++i)
        text += "LastOpenedBigLevelIndex \xC3\xA9\xF0\x9F\x90\xB6 ";
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Utf16::Length(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf16LengthOfMixedText);
