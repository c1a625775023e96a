// The one switch that turns UI input and camera dragging off and on together, by counted requests:
// every `DisableInteraction` is paired with one `EnableInteraction`, and nested requests keep both
// off until the last one is released.
#pragma once

#include "engine/base/TypeName.h"

namespace level {

class IGameInteractionService {
public:
    ENGINE_TYPE_NAME(IGameInteractionService)
    virtual ~IGameInteractionService() = default;
    virtual void DisableInteraction() = 0;
    virtual void EnableInteraction() = 0;
};

}  // namespace level
