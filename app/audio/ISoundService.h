// The switch of all sound effects.
#pragma once

#include "engine/base/TypeName.h"

namespace app {

class ISoundService {
public:
    ENGINE_TYPE_NAME(ISoundService)
    virtual ~ISoundService() = default;
    virtual void SetActive(bool value) = 0;
};

}  // namespace app
