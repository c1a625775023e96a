// The defaults of the progress variables as the loader found them in the variable assets. The
// dictionaries are the loader's own, shared and not copied: disposing the loader empties them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/TypeName.h"
#include "framework/save/OrderedDictionary.h"

namespace framework {

struct DefaultVariables {
    std::shared_ptr<OrderedDictionary<std::string, bool>> Bools;
    std::shared_ptr<OrderedDictionary<std::string, std::int32_t>> Ints;
};

class IDefaultProgressVariablesLoader {
public:
    ENGINE_TYPE_NAME(IDefaultProgressVariablesLoader)
    virtual ~IDefaultProgressVariablesLoader() = default;
    // Calls back once the defaults are loaded: at once when they already are, otherwise from the
    // frame loop, and never when the loader is disposed first.
    virtual void OnDefaultsLoaded(std::function<void(const DefaultVariables&)> callback) = 0;
};

}  // namespace framework
