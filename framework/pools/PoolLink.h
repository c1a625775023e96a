// Marks an instance made by a scene-object pool with the key of its pool, so that giving it back
// needs no key.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "engine/core/Component.h"

namespace framework {

class PoolLink : public engine::Component {
    ENGINE_TYPE_NAME(PoolLink)
public:
    explicit PoolLink(std::string poolKey = {}) : myPoolKey_(std::move(poolKey)) {}

    const std::string& MyPoolKey() const { return myPoolKey_; }
    void SetMyPoolKey(std::string poolKey) { myPoolKey_ = std::move(poolKey); }

private:
    std::string myPoolKey_;
};

}  // namespace framework
