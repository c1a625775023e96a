/*
 * Runs the start-up pipeline as a state of the application's state machine; leaving the state
 * needs no work.
 */
#include "app/shell/AppInitializationState.h"

#include <utility>

namespace app {

AppInitializationState::AppInitializationState(
    std::shared_ptr<framework::IApplicationInitializationPipeline> pipeline)
    : initializationPipeline_(std::move(pipeline)) {}

engine::Task<> AppInitializationState::Enter(engine::CancellationToken token) {
    return Run(initializationPipeline_, token);
}

// Takes the pipeline by value, so the coroutine keeps it alive while it runs, whatever happens to
// the state.
engine::Task<> AppInitializationState::Run(
    std::shared_ptr<framework::IApplicationInitializationPipeline> pipeline,
    engine::CancellationToken token) {
    co_await pipeline->RunPipelineAsync();
    // The pipeline receives no token, so a cancellation requested during the run takes effect only
    // here, after it has finished.
    token.ThrowIfCancellationRequested();
}

engine::Task<> AppInitializationState::Exit(engine::CancellationToken token) {
    (void)token;
    return engine::Task<>::CompletedTask();
}

}  // namespace app
