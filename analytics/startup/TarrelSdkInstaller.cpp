/*
 * Registers the step as a singleton behind its interface, so the progress it reports lives on one
 * instance.
 */
#include "analytics/startup/TarrelSdkInstaller.h"

#include "analytics/startup/TarrelInitializationStep.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"

namespace analytics {

void TarrelSdkInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<TarrelInitializationStep>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace analytics
