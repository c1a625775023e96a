// The boot scene "Bootstrap": the `Bootstrapper` with its application scope template, a main
// camera and an event system for the boot frames, and the loading canvas (background, game title,
// progress bar, the hidden "Slow connection…" indicator and the hidden error panel) with the
// `InitializationScreen`. The canvas is a screen-space overlay drawn above the game scene's UI, so
// it stays up while the game scene comes in, until the boot scene is unloaded.
#pragma once

#include <memory>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/core/Scene.h"

namespace app {

class BootScene {
public:
    // Draws above every screen of the game scene.
    static constexpr int CanvasSortingOrder = 1000;

    static void Build(engine::Scene& scene,
                      std::shared_ptr<const engine::GameObjectTemplate> applicationScope);
    // Registers the scene under "Bootstrap".
    static void Register(std::shared_ptr<const engine::GameObjectTemplate> applicationScope);
};

}  // namespace app
