// Variable assets held in memory under labels, for builds and tests without an asset system.
#pragma once

#include "framework/save/OrderedDictionary.h"
#include "framework/variables/IProgressVariableAssetSource.h"

namespace framework {

class InMemoryProgressVariableAssets : public IProgressVariableAssetSource {
public:
    ENGINE_TYPE_NAME(InMemoryProgressVariableAssets)
    void Add(const std::string& label, std::shared_ptr<ProgressVariableAsset> asset);
    // Makes every later load of the label fail.
    void SetFailing(const std::string& label);

    // Throws `engine::KeyNotFoundException` for a label that was never added.
    std::optional<std::vector<std::shared_ptr<ProgressVariableAsset>>> LoadAssetsByLabel(
        const std::string& label) override;

private:
    struct Label {
        std::vector<std::shared_ptr<ProgressVariableAsset>> assets;
        bool failing = false;
    };
    OrderedDictionary<std::string, Label> labels_;
};

}  // namespace framework
