// Injection of a new object tree's components through a pooled list.
#include "framework/di/ContainerExtensions.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/di/IInjectableComponent.h"
#include "framework/di/VornListPool.h"

namespace framework {

void ContainerExtensions::InjectComponents(engine::IObjectResolver& resolver,
                                           engine::GameObject& sceneObject) {
    std::shared_ptr<std::vector<engine::Ref<engine::Component>>> list;
    auto borrowed = VornListPool<engine::Ref<engine::Component>>::Get(list);
    sceneObject.VisitPreOrder(true, [&list](const engine::GameObject& object) {
        for (auto* component : object.GetComponents<IInjectableComponent>()) {
            list->emplace_back(dynamic_cast<engine::Component*>(component));
        }
        return true;
    });
    // Collected first and held by handle: an injection may change the tree or destroy a component.
    for (const auto& handle : *list) {
        if (auto* component = handle.Get()) {
            resolver.Inject(*dynamic_cast<IInjectableComponent*>(component));
        }
    }
}

}  // namespace framework
