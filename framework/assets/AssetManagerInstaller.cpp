/*
 * Registers the asset manager by interface; the scoped lifetime keeps one scope's tracked handles
 * apart from another's.
 */
#include "framework/assets/AssetManagerInstaller.h"

#include "engine/di/Lifetime.h"
#include "framework/assets/RuntimeAssetManager.h"

namespace framework {

void AssetManagerInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<RuntimeAssetManager>(engine::Lifetime::Scoped).As<IRuntimeAssetManager>();
}

}  // namespace framework
