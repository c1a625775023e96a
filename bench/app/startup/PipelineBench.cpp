// The per-frame cost of the start-up pipeline while 100 steps run (each one a connection
// indicator, so the monitor reads them all every frame), beside a frame of the bare player.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup/IBadConnectionIndicator.h"
#include "app/startup/QuilloryInitializationPipeline.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "framework/commands/IApplicationInitializationStep.h"

namespace {

// A step that does not finish by itself: its task ends only through cancellation, so all 100 steps
// are still running in each measured frame.
class RunningStep : public framework::IApplicationInitializationStep, public app::IBadConnectionIndicator {
public:
    explicit RunningStep(int index) : name_("Step " + std::to_string(index)) {}
    std::string Name() const override { return name_; }
    float Progress() const override { return 0; }
    bool PossibleConnectionIssues() const override { return false; }
    engine::Task<> InitializeAsync(engine::CancellationToken token) override {
        // The callback owns a copy of the completion source instead of a pointer to the step. It
        // is mutable because TrySetCanceled is called on that captured copy.
        registration_ = token.Register([source = source_]() mutable { source.TrySetCanceled(); });
        return source_.Task();
    }

private:
    std::string name_;
    engine::TaskCompletionSource<> source_;
    engine::CancellationRegistration registration_;
};

// The baseline: subtract it from the figure below to get what the pipeline itself adds to a frame.
void BM_PlayerFrame(benchmark::State& state) {
    engine::Player player;
    for (auto _ : state) {
        player.StepFrame();
    }
}
BENCHMARK(BM_PlayerFrame);

void BM_PipelineFrameWith100RunningSteps(benchmark::State& state) {
    engine::Player player;
    engine::LogCapture quiet;
    std::vector<std::shared_ptr<framework::IApplicationInitializationStep>> steps;
    for (int i = 0; i < 100; ++i) {
        steps.push_back(std::make_shared<RunningStep>(i));
    }
    app::QuilloryInitializationPipeline pipeline(steps, nullptr);
    // The task is kept but not awaited, since the steps would not let it finish; the loop then
    // times frames alone.
    auto run = pipeline.RunPipelineAsync();
    for (auto _ : state) {
        player.StepFrame();
    }
    // Ends the endless run outside the timed loop, while the player, declared first and so
    // destroyed last, still exists.
    pipeline.Dispose();
}
BENCHMARK(BM_PipelineFrameWith100RunningSteps);

}  // namespace
