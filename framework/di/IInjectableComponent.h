// Marks a scene component that ContainerExtensions::InjectComponents injects. The component names
// what it needs with ENGINE_INJECT_CONSTRUCT(...) and a matching `Construct` method; a marked
// component that declares nothing is left as it is.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"

namespace framework {

class IInjectableComponent : public engine::IInjectable {
public:
    ENGINE_TYPE_NAME(IInjectableComponent)
    void InjectFrom(engine::IObjectResolver& resolver) override { (void)resolver; }
};

}  // namespace framework
