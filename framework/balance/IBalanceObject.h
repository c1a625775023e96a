// A game-design object handed out by the balance service under its id (by convention the name of
// its class).
#pragma once

#include <string>

#include "engine/base/TypeName.h"

namespace framework {

class IBalanceObject {
    ENGINE_TYPE_NAME(IBalanceObject)
public:
    virtual ~IBalanceObject() = default;
    virtual std::string Id() const = 0;
};

}  // namespace framework
