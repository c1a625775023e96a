// Where the variable assets come from: a blocking load of every asset carrying a label. The
// engine's asset system serves it in the game; `InMemoryProgressVariableAssets` serves it without
// one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/TypeName.h"
#include "framework/variables/ProgressVariableAsset.h"

namespace framework {

class IProgressVariableAssetSource {
public:
    ENGINE_TYPE_NAME(IProgressVariableAssetSource)
    virtual ~IProgressVariableAssetSource() = default;
    // The assets in the source's order (null entries possible), or empty when the load failed. A
    // label the source does not know may also throw.
    virtual std::optional<std::vector<std::shared_ptr<ProgressVariableAsset>>> LoadAssetsByLabel(
        const std::string& label) = 0;
};

}  // namespace framework
