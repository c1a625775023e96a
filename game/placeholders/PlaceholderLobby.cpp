/*
 * Connects the game entry to the lobby screen: both entry calls ask the state machine for the
 * lobby state, whose Enter and Exit show and hide the screen through the UI manager.
 */
#include "game/placeholders/PlaceholderLobby.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/di/ContainerBuilder.h"
#include "level/popups/LobbyScreen.h"

namespace game {
namespace {

// The pointer is taken by value so that the coroutine keeps its own reference to the manager while
// it is suspended.
engine::Task<> ShowLobby(std::shared_ptr<ui::IUIManager> uiManager) {
    co_await uiManager->ShowScreenAsync<level::LobbyScreen>();
    engine::Log::Info("Lobby shown");
}

engine::Task<> HideLobby(std::shared_ptr<ui::IUIManager> uiManager) {
    co_await uiManager->HideScreenAsync<level::LobbyScreen>();
}

}  // namespace

PlaceholderLobbyState::PlaceholderLobbyState(std::shared_ptr<ui::IUIManager> uiManager)
    : uiManager_(std::move(uiManager)) {}

engine::Task<> PlaceholderLobbyState::Enter(engine::CancellationToken token) {
    (void)token;
    // The token is not passed on, so cancelling it does not interrupt the showing; the caller gets
    // the task to await.
    return ShowLobby(uiManager_);
}

engine::Task<> PlaceholderLobbyState::Exit(engine::CancellationToken token) {
    (void)token;
    return HideLobby(uiManager_);
}

PlaceholderGameEntry::PlaceholderGameEntry(std::shared_ptr<framework::IStateMachine> gameMachine)
    : gameMachine_(std::move(gameMachine)) {}

engine::Task<> PlaceholderGameEntry::MoveToLobby() {
    return gameMachine_->GoTo<PlaceholderLobbyState>();
}

engine::Task<> PlaceholderGameEntry::MoveToGameplay() {
    return gameMachine_->GoTo<PlaceholderLobbyState>();
}

void PlaceholderGameEntryInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<PlaceholderGameEntry>(engine::Lifetime::Singleton).As<app::IGameEntry>();
}

}  // namespace game
