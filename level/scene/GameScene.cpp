/*
 * Assembles the game scene in code and registers it by name together with the installers to add.
 * Build makes the camera and input objects first, then the background and the scope object with
 * its installers, and adds CoreGameplayScope last, once the installers are in place. Settings
 * assets come through LoadSettings, which falls back to class defaults, so an asset that cannot be
 * read does not stop the scene from being built.
 */
#include "level/scene/GameScene.h"

#include <memory>
#include <utility>

#include "ads/contracts/AdStandins.h"
#include "app/shell/GameStateMachineInstaller.h"
#include "engine/assets/Assets.h"
#include "engine/base/Log.h"
#include "engine/core/ObjectBuildScope.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/world/BoxCollider2D.h"
#include "events/contracts/ILeaderboardService.h"
#include "framework/assets/AssetManagerInstaller.h"
#include "framework/commands/CommandInstaller.h"
#include "framework/pools/SceneObjectPoolInstaller.h"
#include "level/camera/CameraRig.h"
#include "level/content/RemoteContentInstaller.h"
#include "level/hud/TimerInstaller.h"
#include "level/play/MissClickSender.h"
#include "level/scene/GameViews.h"
#include "level/scope/CoreGameplayScope.h"
#include "level/scope/RewardLabelsInstaller.h"
#include "meta/biglevels/BigLevelInstaller.h"
#include "meta/installer/MetaGameplayInstaller.h"
#include "ui/core/UIRootTemplate.h"
#include "ui/core/VornUIInstaller.h"
#include "ui/core/VornUIRootInstaller.h"

namespace level {
namespace {

// A settings asset of the content, or the class defaults (with an error) when it cannot be read.
template <class T>
std::shared_ptr<T> LoadSettings(const char* key) {
    std::string reason = "it did not load";
    try {
        // Blocks until the load ends. A null result and a standard exception lead to the same
        // place, the logged error and a default object, so the caller gets no null pointer.
        if (auto loaded = engine::Assets::LoadAssetAsync<T>(key).WaitForCompletion()) {
            return loaded;
        }
    } catch (const std::exception& error) {
        reason = error.what();
    }
    engine::Log::Error(std::string("Failed to load '") + key + "': " + reason + "; the defaults are used");
    return std::make_shared<T>();
}

}  // namespace

void GameScene::Build(engine::Scene& scene, const AddInstallers& addInstallers) {
    // Loaded once and handed to both MissClickSender and the scope, so the two work from the same
    // object.
    auto inputConfig = LoadSettings<InputConfig>("InputConfig");

    CameraBehaviour& camera = CameraRig::Build(scene);
    camera.GetGameObject().AddComponent<engine::Physics2DRaycaster>();
    auto& events = engine::GameObject::Create("EventSystem", scene);
    events.AddComponent<engine::EventSystem>();
    events.AddComponent<engine::PointerInputModule>();

    // Lives until Build returns, so everything from the background to the scope is created and
    // given its settings inside it.
    engine::ObjectBuildScope build;
    auto& background = engine::GameObject::Create(BACKGROUND_NAME, scene);
    background.GetTransform().SetPosition({0.0f, 0.0f, BACKGROUND_Z});
    // Centred on the origin, the square reaches 100 units each way.
    background.AddComponent<engine::BoxCollider2D>().SetSize({BACKGROUND_SIZE, BACKGROUND_SIZE});
    background.AddComponent<MissClickSender>().inputConfig = inputConfig;

    auto& scopeObject = engine::GameObject::Create(SCOPE_NAME, scene);
    scopeObject.AddComponent<framework::AssetManagerInstaller>();
    scopeObject.AddComponent<ui::VornUIRootInstaller>().rootTemplate = ui::UIRootTemplate::Create();
    scopeObject.AddComponent<ui::VornUIInstaller>();
    scopeObject.AddComponent<framework::CommandInstaller>();
    scopeObject.AddComponent<framework::SceneObjectPoolInstaller>();
    scopeObject.AddComponent<app::GameStateMachineInstaller>();
    scopeObject.AddComponent<events::StandinLeaderboardInstaller>();
    scopeObject.AddComponent<ads::StandinAdvertisementInstaller>();
    scopeObject.AddComponent<meta::MetaGameplayInstaller>();
    // The installers with settings sit on child objects of the scope object, and each gets its
    // settings right after it is added.
    engine::GameObject::Create("BigLevelInstaller", &scopeObject)
        .AddComponent<meta::BigLevelInstaller>()
        .bigLevelSettings = LoadSettings<meta::BigLevelSettings>("BigLevelSettings");
    engine::GameObject::Create("TimerInstaller", &scopeObject).AddComponent<TimerInstaller>().settings =
        TIME_RUNNING_OUT;
    engine::GameObject::Create("RewardLabelsInstaller", &scopeObject)
        .AddComponent<RewardLabelsInstaller>()
        .rewardLabelSettings = LoadSettings<RewardLabelSettings>("RewardLabelSettings");
    engine::GameObject::Create("RemoteContentInstaller", &scopeObject)
        .AddComponent<RemoteContentInstaller>()
        .settings = LoadSettings<RemoteContentSettings>("RemoteContentSettings");
    // An empty function is allowed and adds nothing; calling it would throw.
    if (addInstallers) {
        addInstallers(scopeObject);
    }
    auto& scope = scopeObject.AddComponent<CoreGameplayScope>();
    scope.globalGameConfig = LoadSettings<GlobalGameConfig>("GlobalGameConfig");
    scope.inputConfig = inputConfig;
    // The background is not a child of the scope object, so it is listed here for injection.
    scope.autoInjectGameObjects.push_back(&background);
}

void GameScene::Register(AddInstallers addInstallers) {
    GameViews::Register();
    // The builder owns the function from here on and passes it by reference to Build, so it can
    // serve repeated loads.
    engine::Scenes::Register(NAME, [addInstallers = std::move(addInstallers)](engine::Scene& scene) {
        Build(scene, addInstallers);
    });
}

}  // namespace level
