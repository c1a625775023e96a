// Lazy, cached state creation.
#include "framework/statemachine/Factory.h"

#include "framework/di/ContainerExtensions.h"

namespace framework {

Factory::Factory(std::shared_ptr<engine::IObjectResolver> resolver) : resolver_(std::move(resolver)) {}

std::shared_ptr<IExitState> Factory::GetState(const engine::TypeDescriptor& type) {
    if (auto it = states_.find(type.type); it != states_.end()) {
        return it->second;
    }
    // The state is stored only after activation returns, so a constructor that throws leaves no
    // entry and the next request tries again.
    auto state = ContainerExtensions::ActivateInstance<IExitState>(*resolver_, type);
    states_.emplace(type.type, state);
    return state;
}

std::shared_ptr<ITransition> Factory::GetTransition(const engine::TypeDescriptor& type) {
    // Nothing is stored here, so the transition lives only as long as its callers hold it.
    return ContainerExtensions::ActivateInstance<ITransition>(*resolver_, type);
}

}  // namespace framework
