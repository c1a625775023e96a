// How the application shell starts play: the lobby entered for the application's start, or the
// player's current regular level (first game of the session, not from the lobby). Each call
// returns the game state machine's switch.
#pragma once

#include <memory>

#include "app/shell/IGameEntry.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/statemachine/IStateMachine.h"

namespace level {

class GameEntry : public app::IGameEntry {
public:
    ENGINE_TYPE_NAME(GameEntry)
    using Inject = engine::Inject<framework::IStateMachine>;
    explicit GameEntry(std::shared_ptr<framework::IStateMachine> gameMachine);

    engine::Task<> MoveToLobby() override;
    engine::Task<> MoveToGameplay() override;

private:
    std::shared_ptr<framework::IStateMachine> gameMachine_;
};

}  // namespace level
