/*
 * Puts the installer's own settings object and a single RemoteContentService, reachable through
 * its declared interfaces, into the container.
 */
#include "level/content/RemoteContentInstaller.h"

#include "engine/di/Lifetime.h"
#include "level/content/RemoteContentService.h"

namespace level {

void RemoteContentInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.RegisterInstance(settings);
    builder.Register<RemoteContentService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace level
