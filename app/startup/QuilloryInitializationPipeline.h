// The start-up pipeline: it takes every start-up step of the application scope, starts them all
// in one go ordered by `Order` (stable, so equal orders keep their registration order), lets a step
// wait for the step class it depends on or for all other mandatory steps, and returns from
// `RunPipelineAsync` once the mandatory steps are done while the others finish in the background.
//
// Every wait of the pipeline is first evaluated on the frame after the one it began in, so every
// step is counted and listed before anything is decided. While the run lasts, `Progress` creeps
// towards the share of the next completion (scaled frame time) and jumps to each completed share;
// a connection monitor raises `ConnectionProblems` after more than the indicator's threshold of
// possible issues in the foreground with the device reachable. Both stop at the mandatory load.
//
// A failed step stays unfinished: its dependents never start and, if it is mandatory, the load
// never completes; the failure is logged once and, for a mandatory step, published in
// `FailedStep` for the loading screen. Disposal cancels every wait and every step's token; a step
// finishing afterwards changes nothing. The run's state lives in a core shared with the routines,
// so one that resumes after the pipeline object is gone touches nothing freed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "analytics/contracts/IAnalyticService.h"
#include "app/startup/InitializationFailure.h"
#include "engine/async/Task.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "framework/commands/IApplicationInitializationPipeline.h"
#include "framework/commands/IApplicationInitializationStep.h"

namespace app {

class QuilloryInitializationPipeline : public framework::IApplicationInitializationPipeline,
                                       public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(QuilloryInitializationPipeline)
    using Step = framework::IApplicationInitializationStep;
    using Inject = engine::Inject<engine::All<Step>, analytics::IAnalyticService>;
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationPipeline, engine::IDisposable>;

    QuilloryInitializationPipeline(std::vector<std::shared_ptr<Step>> initializationSteps,
                                   std::shared_ptr<analytics::IAnalyticService> analyticService);
    ~QuilloryInitializationPipeline() override;
    QuilloryInitializationPipeline(const QuilloryInitializationPipeline&) = delete;
    QuilloryInitializationPipeline& operator=(const QuilloryInitializationPipeline&) = delete;

    float Progress() const override;
    float ProgressStepTarget() const;
    const engine::IReadOnlyReactiveProperty<bool>& ConnectionProblems() const;
    // The first mandatory step that failed; empty while none has.
    const engine::IReadOnlyReactiveProperty<std::optional<InitializationFailure>>& FailedStep() const;

    // Starts every step and completes once the mandatory ones are done; ends cancelled when the
    // pipeline is disposed meanwhile. A pipeline runs once: a second call fails with
    // InvalidOperationException.
    engine::Task<> RunPipelineAsync() override;
    void AppFocusChanged(bool focus);
    void Dispose() override;

private:
    struct Core;

    static engine::Task<> StepInitialization(std::shared_ptr<Core> core, std::shared_ptr<Step> step);
    static engine::Task<> CompleteInitialization(std::shared_ptr<Core> core, engine::Task<> allSteps);
    static void RunBackgroundProgressUpdate(const std::shared_ptr<Core>& core);
    static engine::Task<> AnimateProgressAsync(std::shared_ptr<Core> core, engine::CancellationToken token);
    static engine::Task<> MonitorConnectionIssues(std::shared_ptr<Core> core,
                                                  engine::CancellationToken token);
    static engine::Task<> Run(std::shared_ptr<Core> core);

    std::shared_ptr<Core> core_;
};

}  // namespace app
