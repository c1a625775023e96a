/*
 * Registers what the engine needs to know before it can load the game: its scenes with their
 * builders, and the types its content is read into. The two methods do not call each other, so the
 * caller has to run both. The content types must be known before the game scene is built, because
 * its builder loads two profile configurations from the assets.
 */
#include "game/composition/GameContent.h"

#include <nlohmann/json.hpp>

#include "ads/contracts/DefaultProjectAdsSettings.h"
#include "app/remoteconfig/DefaultABTestSegmentationSettings.h"
#include "app/settings/SettingsViews.h"
#include "app/shell/BootScene.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentTypes.h"
#include "events/contracts/DailyMissionService.h"
#include "framework/balance/BalanceObjectAsset.h"
#include "game/composition/ApplicationScopeTemplate.h"
#include "game/placeholders/PlaceholderTutorialService.h"
#include "level/config/BigLevelConfig.h"
#include "level/config/GlobalGameConfig.h"
#include "level/config/InputConfig.h"
#include "level/config/LevelConfig.h"
#include "level/content/RemoteContentSettings.h"
#include "level/scene/GameScene.h"
#include "level/states/GameStateViews.h"
#include "level/states/GameStatesInstaller.h"
#include "level/view/LevelTemplate.h"
#include "meta/biglevels/BigLevelSettings.h"
#include "meta/biglevels/BigLevelTemplates.h"
#include "meta/boosters/InitialPlayerData.h"
#include "meta/collection/CollectionTemplates.h"
#include "meta/collection/PetCollectionBalanceObject.h"
#include "meta/levelboosters/BoneBoosterStartupSettings.h"
#include "meta/levelboosters/MagnifierBoosterAttractSettings.h"
#include "meta/levelboosters/WhistleBalance.h"
#include "meta/lobby/LobbyTemplates.h"
#include "meta/profile/ProfileEditorTemplates.h"
#include "meta/profile/ProfileIconConfig.h"
#include "meta/profile/ProfileInstaller.h"
#include "meta/profile/ProfileNicknameConfig.h"
#include "meta/records/BoosterData.h"
#include "meta/reward/RewardBalance.h"
#include "meta/reward/RewardTemplates.h"
#include "tutorial/contracts/AdditionalTutorialRegistrations.h"

namespace game {

namespace {

// The demo content's balance object, which the engine's and framework's tests read; the game has
// no use for it but loads it with the rest of the "Balance" label.
class DemoBalance : public framework::BalanceObjectAsset {
    // Has no fields: it exists so that content with this type name can be turned into an object.
    ENGINE_TYPE_NAME(DemoBalance)
};
// Ignores the JSON, as there is nothing to fill. The JSON library finds this function through the
// type's own namespace, so it has to stay beside the class.
void from_json(const nlohmann::json&, DemoBalance&) {}

}  // namespace

// Only registers; the builder passed for the game scene runs later, when that scene is built. The
// debug options reach the application scope alone.
void GameContent::RegisterScenes(const app::DebugLaunch& debug) {
    app::BootScene::Register(ApplicationScopeTemplate::Create(debug));
    level::GameStateViews::Register();
    // The game scene's installers of subsystems still to come, and their stand-ins.
    level::GameScene::Register([](engine::GameObject& scope) {
        // The components are added in this order each time the scene is built, and the profile's
        // comes last.
        scope.AddComponent<PlaceholderTutorialInstaller>();
        scope.AddComponent<tutorial::AdditionalTutorialRegistrations>();
        scope.AddComponent<events::StandinDailyMissionInstaller>();
        scope.AddComponent<level::GameStatesInstaller>();
        // The profile's configurations come from the catalog, which is open before any scene builds.
        auto& profile = scope.AddComponent<meta::ProfileInstaller>();
        // Waits for the load, so the field is filled before the builder returns. Loading in the
        // background would let the scene carry on with an installer that has no configuration yet.
        profile.profileNicknameConfig =
            engine::Assets::LoadAssetAsync<meta::ProfileNicknameConfig>("ProfileNicknameConfig")
                .WaitForCompletion();
        profile.profileIconConfig =
            engine::Assets::LoadAssetAsync<meta::ProfileIconConfig>("ProfileIconConfig").WaitForCompletion();
    });
}

// Data types go in through `RegisterContentType`, view and template builders through `Register`. A
// new type that is loaded from the content needs its own line here, or the asset system will not
// know it. The game state views are the exception: they are registered together with the scenes.
void GameContent::RegisterContentTypes() {
    // Registered directly, because this type is private to this file and has no registering method
    // of its own.
    engine::ContentTypes::RegisterData<DemoBalance>("DemoBalance");
    app::DefaultABTestSegmentationSettings::RegisterContentType();
    ads::DefaultProjectAdsSettings::RegisterContentType();
    level::LevelConfig::RegisterContentType();
    level::BigLevelConfig::RegisterContentType();
    level::GlobalGameConfig::RegisterContentType();
    level::InputConfig::RegisterContentType();
    level::RemoteContentSettings::RegisterContentType();
    level::LevelTemplate::Register();
    meta::BoosterData::RegisterContentType();
    meta::PetCollectionBalanceObject::RegisterContentType();
    meta::InitialPlayerData::RegisterContentType();
    meta::MagnifierBoosterAttractSettings::RegisterContentType();
    meta::BoneBoosterStartupSettings::RegisterContentType();
    meta::WhistleBalance::RegisterContentType();
    meta::ProfileNicknameConfig::RegisterContentType();
    meta::ProfileIconConfig::RegisterContentType();
    meta::ProfileEditorTemplates::Register();
    meta::RewardBalance::RegisterContentType();
    meta::RewardTemplates::Register();
    meta::CollectionTemplates::Register();
    meta::BigLevelSettings::RegisterContentType();
    meta::BigLevelTemplates::Register();
    meta::LobbyTemplates::Register();
    app::SettingsViews::Register();
}

}  // namespace game
