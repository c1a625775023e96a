// The variable assets of the game's content, loaded by label through the engine's asset system.
// The loaded assets are kept (not released) for the run.
#pragma once

#include "framework/variables/IProgressVariableAssetSource.h"

namespace framework {

class ContentProgressVariableAssets : public IProgressVariableAssetSource {
public:
    ENGINE_TYPE_NAME(ContentProgressVariableAssets)
    // Blocks until the load ends; a failed load (an unknown label included) raises its error.
    std::optional<std::vector<std::shared_ptr<ProgressVariableAsset>>> LoadAssetsByLabel(
        const std::string& label) override;
};

}  // namespace framework
