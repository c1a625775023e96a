// How the application shell starts play in the game scene. The gameplay scope registers it; each
// call returns the game state machine's switch, which completes once the state is up:
//   MoveToLobby()     the lobby state, entered with `LoadType` AppStart;
//   MoveToGameplay()  the gameplay state with `LevelType` Regular, `LoadType` Load,
//                     `IsFirstGameInSession` true and `IsFromLobbySession` false.
// Which of the two runs is decided by `AppStartGameState`.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"

namespace app {

class IGameEntry {
public:
    ENGINE_TYPE_NAME(IGameEntry)
    virtual ~IGameEntry() = default;
    virtual engine::Task<> MoveToLobby() = 0;
    virtual engine::Task<> MoveToGameplay() = 0;
};

}  // namespace app
