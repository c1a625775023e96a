// The game state in which a level is played. The entry counts the level's entry in its statistics
// on the session's first game. Until level loading is part of the game scope no level can be
// brought up: the entry logs the failure with the level's line, shows the
// "level_load_failed" text above the curtain and returns to the lobby, whose entry opens the
// curtain again, so the player is never left behind a shut curtain.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/IStateMachine.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/states/GameStatePayloads.h"
#include "ui/core/IUIManager.h"

namespace level {

class GameplayState : public framework::IPayloadedState<GameplayStatePayload>,
                      public std::enable_shared_from_this<GameplayState> {
public:
    ENGINE_TYPE_NAME(GameplayState)
    static constexpr const char* LEVEL_LOAD_FAILED = "level_load_failed";

    using Inject = engine::Inject<ILevelProgressProvider, framework::IStateMachine, ui::IUIManager>;
    GameplayState(std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
                  std::shared_ptr<framework::IStateMachine> stateMachine,
                  std::shared_ptr<ui::IUIManager> uiManager);

    engine::Task<> Enter(GameplayStatePayload payload, engine::CancellationToken token) override;
    engine::Task<> Exit(engine::CancellationToken token) override;

private:
    static engine::Task<> ReportLoadFailure(std::shared_ptr<GameplayState> self,
                                            GameplayStatePayload payload);

    std::shared_ptr<ILevelProgressProvider> levelProgressProvider_;
    // The machine keeps its states; a state keeps only a weak handle back, so that both are freed
    // with the scope.
    std::weak_ptr<framework::IStateMachine> stateMachine_;
    std::shared_ptr<ui::IUIManager> uiManager_;
};

}  // namespace level
