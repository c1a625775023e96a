// A reference to a scene asset in settings. At run time it accepts nothing through the validation
// checks: scenes are loaded by key through the scene loader, never as plain assets.
#pragma once

#include <string>

#include "engine/assets/AssetReference.h"

namespace framework {

class SceneAssetReference : public engine::AssetReference {
public:
    explicit SceneAssetReference(std::string guid) : engine::AssetReference(std::move(guid)) {}

    bool ValidateAsset(const engine::ContentObject*) const override { return false; }
    bool ValidateAsset(const std::string&) const override { return false; }
};

}  // namespace framework
