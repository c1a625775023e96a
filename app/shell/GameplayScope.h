// The scope of the game scene, built under the live application scope when the game scene wakes.
// Start-up code finds it with `Scenes::FindLive<GameplayScope>()` and resolves the game's services
// from its container: the game state machine (`IStateMachine` here is the game machine, which
// shadows the application one), the tutorial service and `IGameEntry`. The level scope derives
// from it and adds its own registrations after the installers.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/di/LifetimeScope.h"

namespace app {

class GameplayScope : public engine::LifetimeScope {
    ENGINE_TYPE_NAME(GameplayScope)
public:
    GameplayScope() = default;

protected:
    // Runs the installer components of the scope's object and its children.
    void Configure(engine::ContainerBuilder& builder) override;
    // The live application scope, or the parent set beforehand when there is none.
    engine::LifetimeScope* FindParent() override;
};

}  // namespace app
