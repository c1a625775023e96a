// Where game code hands its user properties. The setter lets go of a property once it is passed
// on.
#pragma once

#include <memory>

#include "analytics/contracts/IUserProperty.h"
#include "engine/base/TypeName.h"

namespace analytics {

class IUserPropertySetter {
public:
    ENGINE_TYPE_NAME(IUserPropertySetter)
    virtual ~IUserPropertySetter() = default;
    virtual void SetUserProperty(std::shared_ptr<IUserProperty> property) = 0;
};

}  // namespace analytics
