// Puts the game states' way in on the game scene's scope: the game entry that the application
// shell calls at start-up. The states themselves are made by the game state machine.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace level {

class GameStatesInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(GameStatesInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace level
