// The game scene "GameScene": the level camera rig, an event system with the UI and 2D
// raycasters, the background that turns taps no pet took into misses, and the game scope with its
// installers (the framework's, the UI root, the timer, remote content, the game state machine and
// the stand-ins of subsystems still to come). The composition passes the installers it adds on the
// scope object (placeholders, later subsystems); they go before the scope is built.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "level/hud/TimeRunningOutSettings.h"

namespace level {

class GameScene {
public:
    static constexpr const char* NAME = "GameScene";
    static constexpr const char* SCOPE_NAME = "CoreGameplayScope";
    static constexpr const char* BACKGROUND_NAME = "Background";
    // The tap-catcher covers more than the largest level (20.48 units at its widest view) and lies
    // behind every pet.
    static constexpr float BACKGROUND_SIZE = 200.0f;
    static constexpr float BACKGROUND_Z = 5.0f;
    static constexpr TimeRunningOutSettings TIME_RUNNING_OUT{true, 10};

    using AddInstallers = std::function<void(engine::GameObject& scopeObject)>;

    static void Build(engine::Scene& scene, const AddInstallers& addInstallers);
    // Registers the scene under "GameScene" and the view templates of the game.
    static void Register(AddInstallers addInstallers);
};

}  // namespace level
