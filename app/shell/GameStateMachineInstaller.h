// Installs the game state machine (lobby, gameplay, win, lose) and its state factory in the game
// scene's scope, where it shadows the application machine.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

class GameStateMachineInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(GameStateMachineInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
