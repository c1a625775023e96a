// The last application state: it hands over to the game scene. It finds the live gameplay scope
// and, through its `IGameEntry`, sends the game state machine to the lobby when the main tutorial
// is completed, else straight into the player's current regular level; `Enter` completes once that
// state is up. It needs the game scene loaded: without a live gameplay scope it fails.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Container.h"
#include "framework/statemachine/IExitState.h"

namespace app {

class AppStartGameState : public framework::IState {
public:
    ENGINE_TYPE_NAME(AppStartGameState)
    AppStartGameState() = default;

    engine::Task<> Enter(engine::CancellationToken token) override;
    engine::Task<> Exit(engine::CancellationToken token) override;

private:
    static engine::Task<> MoveToLobby(const std::shared_ptr<engine::Container>& container);
    static engine::Task<> MoveToGameplay(const std::shared_ptr<engine::Container>& container);
};

}  // namespace app
