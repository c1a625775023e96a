// Frame cost of the executable's sample scene drawn offscreen at the window's size: the whole
// frame loop (updates, tweens, particles, layout) and the composed frame.
#include <benchmark/benchmark.h>

#include "engine/core/Player.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Text.h"
#include "game/sample/SampleScene.h"

namespace {

void BM_SampleFrame(benchmark::State& state) {
    engine::Player player;
    constexpr int width = 540;
    constexpr int height = 1200;
    engine::Screen::SetResolution(width, height);
    engine::OffscreenRenderer output(width, height);
    engine::FrameRenderer::InstallTextMeasurer();
    engine::FrameRenderer frame(output);
    frame.AttachToLoop();
    game::SampleScene sample;
    sample.Build(nullptr);
    player.StepFrames(10);
    for (auto _ : state) {
        player.StepFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::Text::SetMeasurer(nullptr);
}
BENCHMARK(BM_SampleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
