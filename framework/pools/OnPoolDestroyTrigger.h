// Sits on a pool's parent object "Pool(<key>)" and tells the pool when that object is destroyed
// from outside (the scene holding the pools unloading, say), so the pool can be forgotten.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reactive/Event.h"

namespace framework {

class OnPoolDestroyTrigger : public engine::Component {
    ENGINE_TYPE_NAME(OnPoolDestroyTrigger)
public:
    OnPoolDestroyTrigger();

    // Raised with the trigger's own object as its destruction begins, whether or not it ever woke.
    engine::Event<engine::GameObject*> OnDestroyed;
};

}  // namespace framework
