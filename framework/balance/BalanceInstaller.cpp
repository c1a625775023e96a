/*
 * Registers the balance services with the container and the version asset's type with the asset
 * system.
 */
#include "framework/balance/BalanceInstaller.h"

#include "engine/di/Lifetime.h"
#include "framework/balance/AssetBalanceLoader.h"
#include "framework/balance/AssetVersionProvider.h"
#include "framework/balance/BalanceService.h"
#include "framework/balance/BalanceVersion.h"

namespace framework {

void BalanceInstaller::Configure(engine::ContainerBuilder& builder) {
    // Has to run before AssetVersionProvider loads the version asset, since this registration is
    // what lets the asset system read that type.
    BalanceVersion::RegisterContentType();
    builder.Register<AssetVersionProvider>(engine::Lifetime::Singleton)
        .As<IVersionProvider, engine::IDisposable>();
    builder.Register<AssetBalanceLoader>(engine::Lifetime::Singleton)
        .As<IBalanceLoader, engine::IDisposable>();
    builder.Register<BalanceService>(engine::Lifetime::Singleton).As<IBalance>();
}

}  // namespace framework
