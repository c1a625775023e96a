// Stands in for the lobby until the game states exist: a plain screen in the game scene that the
// placeholder lobby state shows, reached through the placeholder game entry. Both entry calls
// lead to it: there is no level to play yet.
#pragma once

#include <memory>

#include "app/shell/IGameEntry.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/di/Inject.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/IStateMachine.h"

namespace game {

// Marks the lobby screen's root object; hidden until the lobby state shows it.
class PlaceholderLobbyScreen : public engine::Behaviour {
    ENGINE_TYPE_NAME(PlaceholderLobbyScreen)
public:
    PlaceholderLobbyScreen() = default;
};

class PlaceholderLobbyState : public framework::IState {
public:
    ENGINE_TYPE_NAME(PlaceholderLobbyState)
    PlaceholderLobbyState() = default;
    engine::Task<> Enter(engine::CancellationToken token) override;
    engine::Task<> Exit(engine::CancellationToken token) override;
};

class PlaceholderGameEntry : public app::IGameEntry {
public:
    ENGINE_TYPE_NAME(PlaceholderGameEntry)
    using Inject = engine::Inject<framework::IStateMachine>;
    explicit PlaceholderGameEntry(std::shared_ptr<framework::IStateMachine> gameMachine);
    engine::Task<> MoveToLobby() override;
    engine::Task<> MoveToGameplay() override;

private:
    std::shared_ptr<framework::IStateMachine> gameMachine_;
};

}  // namespace game
