// The first application state: it runs the start-up pipeline. The game-scene step moves the
// machine on to `AppStartGameState` while this state's `Enter` still awaits the pipeline, so that
// `Enter` completes last, once the mandatory load is done.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationPipeline.h"
#include "framework/statemachine/IExitState.h"

namespace app {

class AppInitializationState : public framework::IState {
public:
    ENGINE_TYPE_NAME(AppInitializationState)
    using Inject = engine::Inject<framework::IApplicationInitializationPipeline>;
    explicit AppInitializationState(std::shared_ptr<framework::IApplicationInitializationPipeline> pipeline);

    engine::Task<> Enter(engine::CancellationToken token) override;
    engine::Task<> Exit(engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::shared_ptr<framework::IApplicationInitializationPipeline> pipeline,
                              engine::CancellationToken token);

    std::shared_ptr<framework::IApplicationInitializationPipeline> initializationPipeline_;
};

}  // namespace app
