// Shorthands over the balance service.
#pragma once

#include <memory>
#include <string>

#include "engine/base/TypeName.h"
#include "framework/balance/IBalance.h"

namespace framework {

class BalanceExtensions {
public:
    // The object registered under T's class name, the id every balance object uses by convention.
    template <class T>
    static std::shared_ptr<T> Get(const IBalance& balance) {
        return balance.Get<T>(BalanceKey(std::string(engine::TypeNameOf<T>())));
    }
};

}  // namespace framework
