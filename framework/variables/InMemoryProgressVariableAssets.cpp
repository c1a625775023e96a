/*
 * Serves assets from memory by label, with a switch that simulates a failed load.
 */
#include "framework/variables/InMemoryProgressVariableAssets.h"

#include "engine/base/Exceptions.h"

namespace framework {

void InMemoryProgressVariableAssets::Add(const std::string& label,
                                         std::shared_ptr<ProgressVariableAsset> asset) {
    labels_[label].assets.push_back(std::move(asset));
}

void InMemoryProgressVariableAssets::SetFailing(const std::string& label) {
    // Creates the label if absent, so loading it returns empty instead of throwing.
    labels_[label].failing = true;
}

std::optional<std::vector<std::shared_ptr<ProgressVariableAsset>>>
InMemoryProgressVariableAssets::LoadAssetsByLabel(const std::string& label) {
    const Label* found = labels_.Find(label);
    if (found == nullptr) {
        throw engine::KeyNotFoundException("Failed to load the assets labelled '" + label +
                                           "': no such label");
    }
    // Failure takes precedence over any assets already added.
    if (found->failing) {
        return std::nullopt;
    }
    // The caller gets its own list, but the assets are shared.
    return found->assets;
}

}  // namespace framework
