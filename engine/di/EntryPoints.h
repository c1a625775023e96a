// Entry points: services whose hooks the container itself calls. A registration made under one of
// these interfaces (RegisterEntryPoint does it for every one the class derives from) is created
// when its container is built. `Initialize` runs at once, in registration order; `Start` runs once
// at the first frame update after the build, then `Tick` every frame update and `LateTick` every
// late update, at the frame loop's entry-point slot. Disposal happens with the container.
#pragma once

#include "engine/base/TypeName.h"

namespace engine {

class IInitializable {
    ENGINE_TYPE_NAME(IInitializable)
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IStartable {
    ENGINE_TYPE_NAME(IStartable)
    virtual ~IStartable() = default;
    virtual void Start() = 0;
};

class ITickable {
    ENGINE_TYPE_NAME(ITickable)
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
    ENGINE_TYPE_NAME(ILateTickable)
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

}  // namespace engine
