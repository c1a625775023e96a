/*
 * Turns the shell's two start requests into state machine switches with fixed payloads; the caller
 * gets the switch's task.
 */
#include "level/states/GameEntry.h"

#include <utility>

#include "level/states/GameplayState.h"
#include "level/states/LobbyState.h"

namespace level {

GameEntry::GameEntry(std::shared_ptr<framework::IStateMachine> gameMachine)
    : gameMachine_(std::move(gameMachine)) {}

engine::Task<> GameEntry::MoveToLobby() {
    return gameMachine_->GoTo<LobbyState, LobbyStatePayload>(LobbyStatePayload{LobbyLoadType::AppStart});
}

engine::Task<> GameEntry::MoveToGameplay() {
    GameplayStatePayload payload;
    payload.LevelType = LevelType::Regular;
    payload.LoadType = LevelLoadType::Load;
    payload.IsFirstGameInSession = true;
    // Regular and not from the lobby, so GameplayState tries an interstitial before it loads the
    // level.
    payload.IsFromLobbySession = false;
    return gameMachine_->GoTo<GameplayState, GameplayStatePayload>(payload);
}

}  // namespace level
