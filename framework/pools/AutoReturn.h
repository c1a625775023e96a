// Gives its own object back to the pool service when `ReturnToPool` is called, typically from an
// authored event at the end of an effect. Does nothing when no service was injected.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/pools/ISceneObjectPoolService.h"

namespace framework {

class AutoReturn : public engine::Behaviour, public IInjectableComponent {
    ENGINE_TYPE_NAME(AutoReturn)
public:
    ENGINE_INJECT_CONSTRUCT(ISceneObjectPoolService)
    void Construct(std::shared_ptr<ISceneObjectPoolService> poolService);

    void ReturnToPool();

private:
    // Not owned: the scope owns the service.
    std::weak_ptr<ISceneObjectPoolService> poolService_;
};

}  // namespace framework
