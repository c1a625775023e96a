// Base of every balance class of the game: a data asset whose id is its own asset name, which by
// convention is the name of its class.
#pragma once

#include <string>

#include "engine/assets/ContentObject.h"
#include "engine/base/TypeName.h"
#include "framework/balance/IBalanceObject.h"

namespace framework {

class BalanceObjectAsset : public engine::ContentObject, public IBalanceObject {
    ENGINE_TYPE_NAME(BalanceObjectAsset)
public:
    std::string Id() const override { return Name(); }

protected:
    BalanceObjectAsset() = default;
};

}  // namespace framework
