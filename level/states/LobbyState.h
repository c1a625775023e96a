// The game state between levels: lobby music and screen, the curtain opened, the next-level
// sequence started (not awaited; forced unless the lobby follows a regular win) and, on the first
// entry after the application starts, the daily-missions popup when it is due. The next-level
// button leads into the next regular level; whether that level counts as the session's first
// game follows from why the lobby was entered.
//
// What runs on after an await stops there once the machine's token says the game scope has ended.
#pragma once

#include <memory>

#include "app/audio/IMusicService.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "events/contracts/DailyMissionService.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/IStateMachine.h"
#include "level/states/GameStatePayloads.h"

#include "ui/core/IUIManager.h"

namespace level {

class LobbyState : public framework::IPayloadedState<LobbyStatePayload>,
                   public std::enable_shared_from_this<LobbyState> {
public:
    ENGINE_TYPE_NAME(LobbyState)
    using Inject = engine::Inject<events::DailyMissionService, framework::ICommandExecutor,
                                  app::IMusicService, framework::IStateMachine, ui::IUIManager>;
    LobbyState(std::shared_ptr<events::DailyMissionService> dailyMissionService,
               std::shared_ptr<framework::ICommandExecutor> commandExecutor,
               std::shared_ptr<app::IMusicService> musicService,
               std::shared_ptr<framework::IStateMachine> stateMachine,
               std::shared_ptr<ui::IUIManager> uiManager);

    engine::Task<> Enter(LobbyStatePayload payload, engine::CancellationToken token) override;
    engine::Task<> Exit(engine::CancellationToken token) override;
    // The next-level button's callback.
    void MoveToGameplay();

    const LobbyStatePayload& Payload() const { return payload_; }

private:
    static engine::Task<> EnterAsync(std::shared_ptr<LobbyState> self, LobbyStatePayload payload,
                                     engine::CancellationToken token);
    static engine::Task<> ExitAsync(std::shared_ptr<LobbyState> self);
    static engine::Task<> MoveToGameplayAsync(std::shared_ptr<LobbyState> self);

    std::shared_ptr<events::DailyMissionService> dailyMissionService_;
    std::shared_ptr<framework::ICommandExecutor> commandExecutor_;
    std::shared_ptr<app::IMusicService> musicService_;
    // The machine keeps its states; a state keeps only a weak handle back, so that both are freed
    // with the scope.
    std::weak_ptr<framework::IStateMachine> stateMachine_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    LobbyStatePayload payload_;
    // The machine's token of the last entry; it ends with the scope.
    engine::CancellationToken token_;
};

}  // namespace level
