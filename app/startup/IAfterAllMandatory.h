// Marks a start-up step that starts only once every other mandatory step is done.
#pragma once

#include "engine/base/TypeName.h"

namespace app {

class IAfterAllMandatory {
public:
    ENGINE_TYPE_NAME(IAfterAllMandatory)
    virtual ~IAfterAllMandatory() = default;
};

}  // namespace app
