// One user property for the analytics services: a fixed name and a text value (never null).
#pragma once

#include <string>

#include "engine/base/TypeName.h"

namespace analytics {

class IUserProperty {
public:
    ENGINE_TYPE_NAME(IUserProperty)
    virtual ~IUserProperty() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Value() const = 0;
};

}  // namespace analytics
