// The defaults of the progress variables as the loader found them in the variable assets. The
// dictionaries are the loader's own, shared and not copied: disposing the loader empties them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/save/OrderedDictionary.h"

namespace framework {

struct DefaultVariables {
    std::shared_ptr<OrderedDictionary<std::string, bool>> Bools;
    std::shared_ptr<OrderedDictionary<std::string, std::int32_t>> Ints;
};

}  // namespace framework
