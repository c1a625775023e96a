/*
 * Turns an asynchronous label load into a blocking one, reporting failure by exception or, when
 * the handle carries none, by an empty optional.
 */
#include "framework/variables/ContentProgressVariableAssets.h"

#include "engine/assets/Assets.h"

namespace framework {

std::optional<std::vector<std::shared_ptr<ProgressVariableAsset>>>
ContentProgressVariableAssets::LoadAssetsByLabel(const std::string& label) {
    auto handle = engine::Assets::LoadAssetsAsync<ProgressVariableAsset>(label);
    auto assets = handle.WaitForCompletion();
    // Checked after the wait, once the outcome is settled.
    if (handle.Status() == engine::AsyncOperationStatus::Failed) {
        if (auto error = handle.OperationException()) {
            std::rethrow_exception(error);
        }
        return std::nullopt;
    }
    return assets;
}

}  // namespace framework
