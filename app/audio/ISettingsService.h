// The player's two switches, music and sound; setting either changes the switch.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/reactive/ReactiveProperty.h"

namespace app {

class ISettingsService {
public:
    ENGINE_TYPE_NAME(ISettingsService)
    virtual ~ISettingsService() = default;
    virtual engine::ReactiveProperty<bool>& IsMusicActive() = 0;
    virtual engine::ReactiveProperty<bool>& IsSoundActive() = 0;
};

}  // namespace app
