// Stands in for the game scene "GameScene" until the level scope exists: its own main camera and
// event system, a gameplay scope (game state machine, the player's profile, tutorial stand-in, the
// tutorial registrations, the placeholder game entry) and the plain lobby screen.
#pragma once

#include "app/shell/GameplayScope.h"
#include "engine/base/TypeName.h"
#include "engine/core/Color.h"
#include "engine/core/Scene.h"

namespace game {

class PlaceholderGameplayScope : public app::GameplayScope {
    ENGINE_TYPE_NAME(PlaceholderGameplayScope)
public:
    PlaceholderGameplayScope() = default;

protected:
    void Configure(engine::ContainerBuilder& builder) override;
};

class PlaceholderGameScene {
public:
    static constexpr engine::Color LobbyColor{0.22f, 0.52f, 0.45f, 1.0f};

    static void Build(engine::Scene& scene);
    // Registers the scene under "GameScene".
    static void Register();
};

}  // namespace game
