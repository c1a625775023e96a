// The authored labels whose command assets the registry loads when its scope is built.
#pragma once

#include <string>
#include <vector>

#include "engine/base/TypeName.h"

namespace framework {

struct CommandPreloadParameters {
    ENGINE_TYPE_NAME(CommandPreloadParameters)
    std::vector<std::string> preloadLabels;
};

}  // namespace framework
