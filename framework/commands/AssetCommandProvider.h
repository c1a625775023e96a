// Command assets from the engine's asset system: a command asset is a content object that is also
// a command, loaded by key or by label from the catalog. The scope that keeps commands as assets
// registers this provider as its ICommandAssetProvider.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/commands/ICommandAssetProvider.h"

namespace framework {

class AssetCommandProvider : public ICommandAssetProvider {
public:
    ENGINE_TYPE_NAME(AssetCommandProvider)

    std::shared_ptr<ICommandAssetHandle> LoadAssetsAsync(
        std::string_view label, std::function<void(const std::shared_ptr<ICommand>&)> onLoaded) override;
    std::shared_ptr<ICommandAssetHandle> LoadAssetAsync(std::string_view key) override;
    void Release(ICommandAssetHandle& handle) override;
};

}  // namespace framework
