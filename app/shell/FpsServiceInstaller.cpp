/*
 * Registers the frame-rate service with a copy of `settings`, so later edits to that field do not
 * reach it.
 */
#include "app/shell/FpsServiceInstaller.h"

#include <memory>

#include "app/shell/FpsService.h"
#include "engine/di/Lifetime.h"

namespace app {

void FpsServiceInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<FpsSettings>(settings));
    builder.RegisterEntryPoint<FpsService>(engine::Lifetime::Singleton);
}

}  // namespace app
