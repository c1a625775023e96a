// The records that travel with a change of the game state machine.
//   GameplayStatePayload  which level line, how to bring it up, whether the entry counts in the
//                         level's statistics (first game of the session) and whether it started
//                         from the lobby (a regular level then tries no interstitial first);
//   LobbyStatePayload     why the lobby is entered;
//   LevelLosePayload      the lost level's line and how it was lost (health left or time out).
#pragma once

#include "level/config/LevelType.h"
#include "level/lobby/LobbyLoadType.h"
#include "level/states/LevelLoadType.h"
#include "meta/boosters/LevelResultType.h"

namespace level {

struct GameplayStatePayload {
    ::level::LevelType LevelType = ::level::LevelType::Regular;
    LevelLoadType LoadType = LevelLoadType::Load;
    bool IsFirstGameInSession = false;
    bool IsFromLobbySession = false;
};

struct LobbyStatePayload {
    LobbyLoadType LoadType = LobbyLoadType::AppStart;

    bool IsFirstGameInSession() const { return LoadType == LobbyLoadType::AppStart; }
};

struct LevelLosePayload {
    ::level::LevelType LevelType = ::level::LevelType::Regular;
    meta::LevelResultType ResultType = meta::LevelResultType::HealthLeft;
};

}  // namespace level
