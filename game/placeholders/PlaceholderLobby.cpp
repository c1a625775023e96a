#include "game/placeholders/PlaceholderLobby.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scenes.h"

namespace game {

engine::Task<> PlaceholderLobbyState::Enter(engine::CancellationToken token) {
    (void)token;
    if (auto* screen = engine::Scenes::FindLive<PlaceholderLobbyScreen>()) {
        screen->GetGameObject().SetActive(true);
    }
    engine::Log::Info("Lobby shown");
    return engine::Task<>::CompletedTask();
}

engine::Task<> PlaceholderLobbyState::Exit(engine::CancellationToken token) {
    (void)token;
    if (auto* screen = engine::Scenes::FindLive<PlaceholderLobbyScreen>()) {
        screen->GetGameObject().SetActive(false);
    }
    return engine::Task<>::CompletedTask();
}

PlaceholderGameEntry::PlaceholderGameEntry(std::shared_ptr<framework::IStateMachine> gameMachine)
    : gameMachine_(std::move(gameMachine)) {}

engine::Task<> PlaceholderGameEntry::MoveToLobby() {
    return gameMachine_->GoTo<PlaceholderLobbyState>();
}

engine::Task<> PlaceholderGameEntry::MoveToGameplay() {
    return gameMachine_->GoTo<PlaceholderLobbyState>();
}

}  // namespace game
