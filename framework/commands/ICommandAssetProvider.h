// The asset loads the command registry needs: every command asset carrying a label, and one
// command asset by key. A load runs until `WaitForCompletion`, which blocks (stalling the frame)
// until it is done; the registry keeps the handles and releases the valid ones when it ends.
// The scope that stores commands as assets registers an implementation; without one, preloading
// a label or resolving an asset command fails.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/TypeName.h"
#include "framework/commands/ICommand.h"

namespace framework {

class ICommandAssetHandle {
public:
    ENGINE_TYPE_NAME(ICommandAssetHandle)
    virtual ~ICommandAssetHandle() = default;
    // Blocks until the load has completed. For a load by key: the loaded command, or null when the
    // key loads nothing; for a load by label: null.
    virtual std::shared_ptr<ICommand> WaitForCompletion() = 0;
    // False once released.
    virtual bool IsValid() const = 0;
};

class ICommandAssetProvider {
public:
    ENGINE_TYPE_NAME(ICommandAssetProvider)
    virtual ~ICommandAssetProvider() = default;
    // `onLoaded` runs once per loaded asset, at the latest inside WaitForCompletion.
    virtual std::shared_ptr<ICommandAssetHandle> LoadAssetsAsync(
        std::string_view label, std::function<void(const std::shared_ptr<ICommand>&)> onLoaded) = 0;
    virtual std::shared_ptr<ICommandAssetHandle> LoadAssetAsync(std::string_view key) = 0;
    virtual void Release(ICommandAssetHandle& handle) = 0;
};

}  // namespace framework
