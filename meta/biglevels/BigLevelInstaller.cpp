/*
 * Puts the big-level settings and service into a container builder; the null check comes first, so
 * missing settings stop the installation before anything here is registered.
 */
#include "meta/biglevels/BigLevelInstaller.h"

#include "engine/base/Exceptions.h"
#include "engine/di/Lifetime.h"
#include "meta/biglevels/BigLevelService.h"

namespace meta {

void BigLevelInstaller::Configure(engine::ContainerBuilder& builder) {
    if (bigLevelSettings == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to install the big levels: the bigLevelSettings is not set");
    }
    builder.RegisterInstance(bigLevelSettings);
    builder.Register<BigLevelService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace meta
