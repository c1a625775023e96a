// Loads every asset labelled "Balance" and registers each with the balance service, reporting the
// load's progress frame by frame. The objects stay loaded until disposal. Disposal while the label
// is still loading releases the load and ends the population as cancelled, so the service does not
// count itself initialized without its data.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AsyncOperationHandle.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/balance/BalanceObjectAsset.h"
#include "framework/balance/IBalanceLoader.h"

namespace framework {

class AssetBalanceLoader : public IBalanceLoader {
    ENGINE_TYPE_NAME(AssetBalanceLoader)
public:
    static constexpr const char* BALANCE_LABEL = "Balance";

    using Interfaces = engine::Interfaces<IBalanceLoader, engine::IDisposable>;
    using LoadHandle = engine::AsyncOperationHandle<std::vector<std::shared_ptr<BalanceObjectAsset>>>;

    AssetBalanceLoader();
    ~AssetBalanceLoader() override;

    engine::Task<> PopulateBalanceAsync(IBalance* balance, BalanceProgress onProgress = {}) override;
    void Dispose() override;

private:
    engine::CancellationTokenSource disposeCancellation_;
    engine::CancellationToken disposeToken_;
    LoadHandle loadAssetsHandle_;
    bool disposed_ = false;
};

}  // namespace framework
