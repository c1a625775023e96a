// Hands out the defaults of the progress variables once they are loaded.
#pragma once

#include <functional>

#include "engine/base/TypeName.h"
#include "framework/variables/DefaultVariables.h"

namespace framework {

class IDefaultProgressVariablesLoader {
public:
    ENGINE_TYPE_NAME(IDefaultProgressVariablesLoader)
    virtual ~IDefaultProgressVariablesLoader() = default;
    // Calls back once the defaults are loaded: at once when they already are, otherwise from the
    // frame loop, and never when the loader is disposed first.
    virtual void OnDefaultsLoaded(std::function<void(const DefaultVariables&)> callback) = 0;
};

}  // namespace framework
