/*
 * Builds the application's root object in code: a table of functions each adds one installer to a
 * new object, and the scope component follows once they are all there. `Create` only wraps this in
 * a template; the object comes into being when the template's builder runs.
 */
#include "game/composition/ApplicationScopeTemplate.h"

#include "analytics/startup/TarrelSdkInstaller.h"
#include "app/audio/AudioInstaller.h"
#include "app/audio/SettingsInstaller.h"
#include "app/remoteconfig/RemoteConfigInstaller.h"
#include "app/save/ProjectSaveSystemInstaller.h"
#include "app/save/SaveLoadInstaller.h"
#include "app/shell/ApplicationScope.h"
#include "app/shell/ApplicationStateMachineInstaller.h"
#include "app/shell/FpsServiceInstaller.h"
#include "app/shell/InitializationPipelineInstaller.h"
#include "app/steps/CrashlyticInstaller.h"
#include "app/steps/RemoteConfigParameterInstaller.h"
#include "engine/core/GameObject.h"
#include "events/startup/LocalNotificationInstaller.h"
#include "framework/balance/BalanceInstaller.h"
#include "game/placeholders/PlaceholderAnalyticService.h"
#include "game/placeholders/PlaceholderPlayerProfile.h"
#include "game/placeholders/PlaceholderTutorialSettings.h"

namespace game {

namespace {

// Gives installers without settings one common function type, so the table can hold them beside
// the functions that pass settings.
template <class TInstaller>
void Add(engine::GameObject& scope) {
    scope.AddComponent<TInstaller>();
}

// Has its own function because the settings go in as an argument when the component is added.
void AddFrameRate(engine::GameObject& scope) {
    scope.AddComponent<app::FpsServiceInstaller>(app::FpsSettings{60});
}

// The names are set after the component has been added, so the installer can count on them only
// once this function has returned.
void AddAudio(engine::GameObject& scope) {
    auto& audio = scope.AddComponent<app::AudioInstaller>();
    audio.musicSettings.lobbyMusic = "LobbyMusic";
    audio.musicSettings.gameplayMusic = "GameplayMusic";
}

// The installers of the application scope, in order. A new installer goes in at its row:
//   the framework's installers, the state machine, local notification and publisher SDK, the
//   pipeline, advertisement, save, balance, analytics, remote configuration, crash, frame rate,
//   audio, settings.
constexpr void (*kInstallers[])(engine::GameObject&) = {
    &Add<app::ApplicationStateMachineInstaller>,
    &Add<events::LocalNotificationInstaller>,
    &Add<analytics::TarrelSdkInstaller>,
    &Add<app::InitializationPipelineInstaller>,
    &Add<app::ProjectSaveSystemInstaller>,
    &Add<app::SaveLoadInstaller>,
    &Add<PlaceholderTutorialSettingsInstaller>,
    &Add<framework::BalanceInstaller>,
    &Add<PlaceholderAnalyticInstaller>,
    &Add<PlaceholderPlayerProfileInstaller>,
    &Add<app::RemoteConfigInstaller>,
    &Add<app::RemoteConfigParameterInstaller>,
    &Add<app::CrashlyticInstaller>,
    &AddFrameRate,
    &AddAudio,
    &Add<app::SettingsInstaller>,
};

}  // namespace

std::shared_ptr<const engine::GameObjectTemplate> ApplicationScopeTemplate::Create(
    const app::DebugLaunch& debug) {
    // `debug` is captured by copy: the builder may run long after `Create` has returned, when the
    // caller's object, or the default argument's temporary, is gone.
    return engine::GameObjectTemplate::FromBuilder(
        "ApplicationScope", [debug](const engine::LoadContext&) -> engine::GameObject& {
            auto& scope = engine::GameObject::Create("ApplicationScope");
            for (auto* add : kInstallers) {
                add(scope);
            }
            if (debug.enabled) {
                scope.AddComponent<app::DebugOptionsInstaller>().commands = debug.commands;
            }
            // Comes after the table and the debug options, so the scope finds all its installers
            // already on the object.
            scope.AddComponent<app::ApplicationScope>();
            return scope;
        });
}

}  // namespace game
