// Injection helpers over the engine's container.
//
// `InjectComponents` injects every IInjectableComponent of an object tree that was just made
// (a pooled instance, a new view), inactive objects included, in hierarchy order. The first
// failing injection stops the walk and propagates.
//
// `ActivateInstance<T>` builds a class by the constructor it declares for injection, every
// argument resolved from the resolver, and returns it as a T. The object is not registered,
// tracked or disposed by the container; callers that want one object per class keep it.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/TypeDescriptor.h"

namespace framework {

class ContainerExtensions {
public:
    static void InjectComponents(engine::IObjectResolver& resolver, engine::GameObject& sceneObject);

    // Fails with ResolutionException when the class declares no constructor for injection or an
    // argument cannot be resolved, and with InvalidCastException when the built object is not a T.
    template <class T>
    static std::shared_ptr<T> ActivateInstance(engine::IObjectResolver& resolver,
                                               const engine::TypeDescriptor& type) {
        return engine::ActivateInstance<T>(resolver, type);
    }

    template <class T>
    static std::shared_ptr<T> ActivateInstance(engine::IObjectResolver& resolver) {
        return engine::ActivateInstance<T>(resolver, engine::TypeDescriptor::Of<T>());
    }
};

}  // namespace framework
