// Stands in for the lobby state until the game states exist: it shows the lobby screen through
// the game scene's UI manager, and the placeholder game entry leads both entry calls to it (the
// game states around a level are not built yet).
#pragma once

#include <memory>

#include "app/shell/IGameEntry.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/di/ComponentInstaller.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/IStateMachine.h"
#include "ui/core/IUIManager.h"

namespace game {

class PlaceholderLobbyState : public framework::IState {
public:
    ENGINE_TYPE_NAME(PlaceholderLobbyState)
    using Inject = engine::Inject<ui::IUIManager>;
    explicit PlaceholderLobbyState(std::shared_ptr<ui::IUIManager> uiManager);
    engine::Task<> Enter(engine::CancellationToken token) override;
    engine::Task<> Exit(engine::CancellationToken token) override;

private:
    std::shared_ptr<ui::IUIManager> uiManager_;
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

// Registers the placeholder game entry in the game scene's scope.
class PlaceholderGameEntryInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(PlaceholderGameEntryInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace game
