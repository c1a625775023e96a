// Reads the balance version from the asset "BalanceVersion", which stays loaded until disposal.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/balance/BalanceVersion.h"
#include "framework/balance/IVersionProvider.h"

namespace framework {

class AssetVersionProvider : public IVersionProvider {
    ENGINE_TYPE_NAME(AssetVersionProvider)
public:
    using Interfaces = engine::Interfaces<IVersionProvider, engine::IDisposable>;

    AssetVersionProvider();
    ~AssetVersionProvider() override;

    // The asset's version text; empty when the provider was disposed during the load. A failed
    // load fails the task with the asset system's error.
    engine::Task<std::string> GetVersionAsync() override;
    void Dispose() override;

private:
    engine::CancellationTokenSource disposeCancellation_;
    engine::CancellationToken disposeToken_;
    engine::AsyncOperationHandle<std::shared_ptr<BalanceVersion>> handle_;
    bool disposed_ = false;
};

}  // namespace framework
