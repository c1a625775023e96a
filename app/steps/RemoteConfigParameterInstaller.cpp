/*
 * Registers two settings classes as singletons under their own concrete types, so everyone who
 * resolves one of them from the container shares a single instance.
 */
#include "app/steps/RemoteConfigParameterInstaller.h"

#include "ads/contracts/RemoteConfigProjectSettings.h"
#include "app/remoteconfig/RemoteConfigABTestSegmentationSettings.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"

namespace app {

void RemoteConfigParameterInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<ads::RemoteConfigProjectSettings>(engine::Lifetime::Singleton).AsSelf();
    builder.Register<RemoteConfigABTestSegmentationSettings>(engine::Lifetime::Singleton).AsSelf();
}

}  // namespace app
