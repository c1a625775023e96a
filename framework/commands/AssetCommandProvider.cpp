/*
 * Loads commands by key or by label and wraps either operation in an ICommandAssetHandle. Commands
 * under a label reach the caller through the callback, while a command loaded by key comes from
 * WaitForCompletion. Handles are released through the provider, which works out the wrapper's
 * concrete type.
 */
#include "framework/commands/AssetCommandProvider.h"

#include <string>
#include <vector>

#include "engine/assets/Assets.h"

namespace framework {
namespace {

// One wrapper for both result types: a single asset for a key, a vector of assets for a label.
template <class R>
class OperationHandle : public ICommandAssetHandle {
public:
    explicit OperationHandle(engine::AsyncOperationHandle<R> operation) : operation_(std::move(operation)) {}

    std::shared_ptr<ICommand> WaitForCompletion() override {
        auto result = operation_.WaitForCompletion();
        // Both kinds block until the load ends. A key load answers its asset, or null if that is
        // not a command; a label load has no single command to answer, so it is always null.
        if constexpr (std::is_same_v<R, std::shared_ptr<engine::ContentObject>>) {
            return std::dynamic_pointer_cast<ICommand>(result);
        } else {
            return nullptr;
        }
    }
    bool IsValid() const override { return operation_.IsValid(); }
    // Not part of the interface's overrides, which is why the provider casts to the concrete
    // wrapper to reach it.
    void Release() { operation_.Release(); }

private:
    engine::AsyncOperationHandle<R> operation_;
};

using KeyHandle = OperationHandle<std::shared_ptr<engine::ContentObject>>;
using LabelHandle = OperationHandle<std::vector<std::shared_ptr<engine::ContentObject>>>;

}  // namespace

std::shared_ptr<ICommandAssetHandle> AssetCommandProvider::LoadAssetsAsync(
    std::string_view label, std::function<void(const std::shared_ptr<ICommand>&)> onLoaded) {
    auto each = [onLoaded = std::move(onLoaded)](const std::shared_ptr<engine::ContentObject>& asset) {
        // Assets under the label that are not commands are skipped.
        if (auto command = std::dynamic_pointer_cast<ICommand>(asset); command != nullptr && onLoaded) {
            onLoaded(command);
        }
    };
    return std::make_shared<LabelHandle>(
        engine::Assets::LoadAssetsAsync<engine::ContentObject>(std::string(label), std::move(each)));
}

std::shared_ptr<ICommandAssetHandle> AssetCommandProvider::LoadAssetAsync(std::string_view key) {
    return std::make_shared<KeyHandle>(
        engine::Assets::LoadAssetAsync<engine::ContentObject>(std::string(key)));
}

// A handle of any other implementation matches neither cast and is left untouched.
void AssetCommandProvider::Release(ICommandAssetHandle& handle) {
    if (auto* byKey = dynamic_cast<KeyHandle*>(&handle)) {
        byKey->Release();
    } else if (auto* byLabel = dynamic_cast<LabelHandle*>(&handle)) {
        byLabel->Release();
    }
}

}  // namespace framework
