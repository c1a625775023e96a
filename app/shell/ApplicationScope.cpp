/*
 * Fills the application container: the installer components add their registrations first, then
 * the scene loader goes in as one shared `ISceneLoader`.
 */
#include "app/shell/ApplicationScope.h"

#include "app/shell/SceneLoader.h"
#include "engine/di/Lifetime.h"
#include "framework/di/ScopeExtensions.h"

namespace app {

void ApplicationScope::Configure(engine::ContainerBuilder& builder) {
    framework::ScopeExtensions::RegisterComponentInstallers(*this, builder);
    builder.Register<SceneLoader>(engine::Lifetime::Singleton).As<ISceneLoader>();
}

}  // namespace app
