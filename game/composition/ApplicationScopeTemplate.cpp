#include "game/composition/ApplicationScopeTemplate.h"

#include "app/save/ProjectSaveSystemInstaller.h"
#include "app/save/SaveLoadInstaller.h"
#include "app/shell/ApplicationScope.h"
#include "app/shell/ApplicationStateMachineInstaller.h"
#include "app/shell/FpsServiceInstaller.h"
#include "app/shell/InitializationPipelineInstaller.h"
#include "engine/core/GameObject.h"
#include "framework/balance/BalanceInstaller.h"
#include "game/placeholders/PlaceholderAnalyticService.h"
#include "game/placeholders/PlaceholderTutorialSettings.h"

namespace game {

namespace {

template <class TInstaller>
void Add(engine::GameObject& scope) {
    scope.AddComponent<TInstaller>();
}

void AddFrameRate(engine::GameObject& scope) {
    scope.AddComponent<app::FpsServiceInstaller>(app::FpsSettings{60});
}

// The installers of the application scope, in order. A new installer goes in at its row:
//   the framework's installers, the state machine, local notification and publisher SDK, the
//   pipeline, advertisement, save, balance, analytics, remote configuration, crash, frame rate,
//   audio, settings.
constexpr void (*kInstallers[])(engine::GameObject&) = {
    &Add<app::ApplicationStateMachineInstaller>, &Add<app::InitializationPipelineInstaller>,
    &Add<app::ProjectSaveSystemInstaller>,       &Add<app::SaveLoadInstaller>,
    &Add<PlaceholderTutorialSettingsInstaller>,  &Add<framework::BalanceInstaller>,
    &Add<PlaceholderAnalyticInstaller>,          &AddFrameRate,
};

}  // namespace

std::shared_ptr<const engine::GameObjectTemplate> ApplicationScopeTemplate::Create() {
    return engine::GameObjectTemplate::FromBuilder(
        "ApplicationScope", [](const engine::LoadContext&) -> engine::GameObject& {
            auto& scope = engine::GameObject::Create("ApplicationScope");
            for (auto* add : kInstallers) {
                add(scope);
            }
            scope.AddComponent<app::ApplicationScope>();
            return scope;
        });
}

}  // namespace game
