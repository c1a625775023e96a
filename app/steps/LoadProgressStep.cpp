/*
 * Wraps the save system's progress load in a start-up step that reports 0 until the load completes
 * and 1 afterwards.
 */
#include "app/steps/LoadProgressStep.h"

namespace app {

LoadProgressStep::LoadProgressStep(std::shared_ptr<framework::IScriptableSaveLoad> scriptableSaveLoad)
    : scriptableSaveLoad_(std::move(scriptableSaveLoad)) {}

engine::Task<> LoadProgressStep::InitializeAsync(engine::CancellationToken) {
    return Run(shared_from_this());
}

// The self pointer keeps the step alive across the await.
engine::Task<> LoadProgressStep::Run(std::shared_ptr<LoadProgressStep> self) {
    self->progress_ = 0;
    engine::Task<> load = self->scriptableSaveLoad_->LoadProgress();
    co_await load;
    self->progress_ = 1;
}

}  // namespace app
