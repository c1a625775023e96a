/*
 * Binds SettingsService as a singleton entry point, so one instance holds both switches for its
 * container.
 */
#include "app/audio/SettingsInstaller.h"

#include "app/audio/SettingsService.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"

namespace app {

void SettingsInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<SettingsService>(engine::Lifetime::Singleton);
}

}  // namespace app
