/*
 * Builds the game scene in code: a camera with its event system, one object that carries the
 * installers and the gameplay scope, and a lobby canvas that starts hidden. Register only hands
 * Build to the scene system under the scene's name; the objects come into being when Build is
 * called. The scope then offers the game entry, through which control reaches the lobby.
 */
#include "game/placeholders/PlaceholderGameScene.h"

#include "app/shell/GameStateMachineInstaller.h"
#include "app/shell/SceneLoader.h"
#include "app/shell/UiBuilder.h"
#include "engine/assets/Assets.h"
#include "engine/di/Lifetime.h"
#include "engine/scene/Scenes.h"
#include "game/placeholders/PlaceholderLobby.h"
#include "game/placeholders/PlaceholderTutorialService.h"
#include "meta/profile/ProfileInstaller.h"
#include "tutorial/contracts/AdditionalTutorialRegistrations.h"

namespace game {

void PlaceholderGameplayScope::Configure(engine::ContainerBuilder& builder) {
    // The override replaces the base version, so without this call the base scope's own
    // registrations would be missing.
    app::GameplayScope::Configure(builder);
    builder.Register<PlaceholderGameEntry>(engine::Lifetime::Singleton).As<app::IGameEntry>();
}

void PlaceholderGameScene::Build(engine::Scene& scene) {
    app::UiBuilder::CameraAndEventSystem("Main Camera", scene);

    auto& scope = engine::GameObject::Create("CoreGameplayScope", scene);
    scope.AddComponent<app::GameStateMachineInstaller>();
    // The profile's configurations come from the catalog, which is open before any scene builds.
    auto& profile = scope.AddComponent<meta::ProfileInstaller>();
    // Waiting blocks until the asset is loaded, so both configurations are set before Build
    // returns.
    profile.profileNicknameConfig =
        engine::Assets::LoadAssetAsync<meta::ProfileNicknameConfig>("ProfileNicknameConfig")
            .WaitForCompletion();
    profile.profileIconConfig =
        engine::Assets::LoadAssetAsync<meta::ProfileIconConfig>("ProfileIconConfig").WaitForCompletion();
    scope.AddComponent<PlaceholderTutorialInstaller>();
    scope.AddComponent<tutorial::AdditionalTutorialRegistrations>();
    scope.AddComponent<PlaceholderGameplayScope>();

    auto& canvas = app::UiBuilder::RootCanvas("Lobby Canvas", scene, 0);
    auto& root = canvas.GetGameObject();
    root.AddComponent<PlaceholderLobbyScreen>();
    app::UiBuilder::FullImage("Background", root, LobbyColor);
    app::UiBuilder::Label(app::UiBuilder::Element("Title", root, {0.5f, 0.7f}, {960, 220}), "Quillory", 130,
                          engine::Color::White());
    app::UiBuilder::Label(app::UiBuilder::Element("Subtitle", root, {0.5f, 0.55f}, {960, 160}), "Lobby", 80,
                          engine::Color::White());
    // The canvas is switched off last, once its children exist, so building the scene does not
    // display the lobby.
    root.SetActive(false);
}

void PlaceholderGameScene::Register() {
    engine::Scenes::Register(app::SceneLoader::GAME_SCENE, &Build);
}

}  // namespace game
