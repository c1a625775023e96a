/*
 * Both registrations are singletons behind their interfaces, so the step fills the same service
 * instance that lookups read; a separate instance would answer only defaults.
 */
#include "app/remoteconfig/RemoteConfigInstaller.h"

#include "app/remoteconfig/RemoteConfigInitializationStep.h"
#include "app/remoteconfig/RemoteConfigService.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"

namespace app {

void RemoteConfigInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<RemoteConfigInitializationStep>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<RemoteConfigService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace app
