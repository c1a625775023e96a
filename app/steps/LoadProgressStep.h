// The start-up step "LoadProgress": reads the player record and the progress variables. It has no
// order, so it starts last, but it is mandatory: the game scene waits for it.
#pragma once

#include <memory>

#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/save/IScriptableSaveLoad.h"

namespace app {

class LoadProgressStep : public framework::IApplicationInitializationStep,
                         public std::enable_shared_from_this<LoadProgressStep> {
public:
    ENGINE_TYPE_NAME(LoadProgressStep)
    using Inject = engine::Inject<framework::IScriptableSaveLoad>;
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationStep>;

    explicit LoadProgressStep(std::shared_ptr<framework::IScriptableSaveLoad> scriptableSaveLoad);

    std::string Name() const override { return "LoadProgress"; }
    float Progress() const override { return progress_; }
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::shared_ptr<LoadProgressStep> self);

    std::shared_ptr<framework::IScriptableSaveLoad> scriptableSaveLoad_;
    float progress_ = 0;
};

}  // namespace app
