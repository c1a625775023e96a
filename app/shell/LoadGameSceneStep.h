// The last mandatory start-up step, "GameScene": it starts once every other mandatory step is
// done, loads the game scene, switches off the boot scene's camera and event system so that the
// game scene's take over, moves the application machine to `AppStartGameState` (which completes
// once the lobby or the level is up), keeps the loading screen up until a due main tutorial has
// begun (at most the settings' time limit) and then unloads the boot scene.
#pragma once

#include <memory>

#include "app/shell/ISceneLoader.h"
#include "app/shell/LoadGameSceneSettings.h"
#include "app/startup/IAfterAllMandatory.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"
#include "framework/statemachine/IStateMachine.h"
#include "tutorial/contracts/ITutorialService.h"

namespace app {

class LoadGameSceneStep : public framework::IApplicationInitializationStep,
                          public framework::IHaveInitializeOrder,
                          public IAfterAllMandatory,
                          public std::enable_shared_from_this<LoadGameSceneStep> {
public:
    ENGINE_TYPE_NAME(LoadGameSceneStep)
    using Inject = engine::Inject<ISceneLoader, framework::IStateMachine, LoadGameSceneSettings>;
    LoadGameSceneStep(std::shared_ptr<ISceneLoader> sceneLoader,
                      std::shared_ptr<framework::IStateMachine> stateMachine,
                      std::shared_ptr<LoadGameSceneSettings> settings);

    std::string Name() const override { return "GameScene"; }
    float Progress() const override { return progress_; }
    int Order() const override;
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    // Runs on a shared handle, so the step outlives a run that resumes after its scope has gone.
    static engine::Task<> Run(std::shared_ptr<LoadGameSceneStep> self, engine::CancellationToken token);
    static engine::Task<> WaitForMainTutorial(std::shared_ptr<tutorial::ITutorialService> tutorial,
                                              double timeoutSec, engine::CancellationToken token);

    std::shared_ptr<ISceneLoader> sceneLoader_;
    std::shared_ptr<framework::IStateMachine> stateMachine_;
    std::shared_ptr<LoadGameSceneSettings> settings_;
    float progress_ = 0;
    engine::Ref<engine::GameObject> currentEventSystem_;
    engine::Ref<engine::GameObject> currentCamera_;
    std::shared_ptr<tutorial::ITutorialService> tutorService_;
};

}  // namespace app
