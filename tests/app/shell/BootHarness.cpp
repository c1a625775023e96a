/*
 * Registers, by name, the two scenes a shell test boots through: a boot scene fed by an
 * application scope template, and a game scene filled by a callback. The test's own steps are
 * copied through the nested lambdas until a container builder reaches them. The game scene's scope
 * reads the static slots of TestGameplayScope when it is configured, so a test fills those before
 * that scene loads.
 */
#include "tests/app/shell/BootHarness.h"

#include "app/shell/ApplicationScope.h"
#include "app/shell/ApplicationStateMachineInstaller.h"
#include "app/shell/InitializationPipelineInstaller.h"
#include "app/shell/UiBuilder.h"
#include "engine/di/Lifetime.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/world/Camera.h"

namespace app::test {

void RegisterTestScenes(std::function<void(engine::ContainerBuilder&)> steps) {
    auto scopeTemplate = engine::GameObjectTemplate::FromBuilder(
        "ApplicationScope", [steps](const engine::LoadContext&) -> engine::GameObject& {
            auto& scope = engine::GameObject::Create("ApplicationScope");
            scope.AddComponent<ApplicationStateMachineInstaller>();
            scope.AddComponent<InitializationPipelineInstaller>();
            scope.AddComponent<LambdaInstaller>([steps](engine::ContainerBuilder& builder) {
                builder.Register<SilentAnalytics>(engine::Lifetime::Singleton).AsImplementedInterfaces();
                builder.Register<ReadyBalance>(engine::Lifetime::Singleton).AsImplementedInterfaces();
                builder.Register<ConsentingProfile>(engine::Lifetime::Singleton).AsImplementedInterfaces();
                // The default argument is an empty std::function, and calling one throws
                // std::bad_function_call, so a test without steps of its own skips this.
                if (steps) {
                    steps(builder);
                }
            });
            scope.AddComponent<ApplicationScope>();
            return scope;
        });
    BootScene::Register(scopeTemplate);
    engine::Scenes::Register(SceneLoader::GAME_SCENE, [](engine::Scene& scene) {
        auto& camera = engine::GameObject::Create("Game Camera", scene);
        camera.SetTag(engine::Camera::MainCameraTag);
        camera.AddComponent<engine::Camera>();
        auto& events = engine::GameObject::Create("Game EventSystem", scene);
        events.AddComponent<engine::EventSystem>();
        events.AddComponent<engine::PointerInputModule>();
        auto& scope = engine::GameObject::Create("CoreGameplayScope", scene);
        scope.AddComponent<GameStateMachineInstaller>();
        scope.AddComponent<TestGameplayScope>();
        // The game's own UI, below the loading screen.
        auto& canvas = UiBuilder::RootCanvas("Game Canvas", scene, 0);
        // Opaque green, the same value as kGameUi in the boot tests, which sample it to tell that
        // the loading screen has gone. Change both together.
        UiBuilder::FullImage("Lobby", canvas.GetGameObject(), {0.0f, 1.0f, 0.0f, 1.0f});
    });
}

}  // namespace app::test
