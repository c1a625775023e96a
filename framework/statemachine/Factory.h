// The state factory of one scope: each state class is built once, on its first request, by the
// constructor it declares for injection with services of the scope, and then kept (states are
// singletons of their machine and are never disposed by it). Transitions are built anew on
// every request.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/base/TypeName.h"
#include "engine/di/IObjectResolver.h"
#include "framework/statemachine/IFactory.h"

namespace framework {

class Factory : public IFactory {
public:
    ENGINE_TYPE_NAME(Factory)
    using Inject = engine::Inject<engine::IObjectResolver>;
    explicit Factory(std::shared_ptr<engine::IObjectResolver> resolver);

    using IFactory::GetState;
    using IFactory::GetTransition;
    std::shared_ptr<IExitState> GetState(const engine::TypeDescriptor& type) override;
    std::shared_ptr<ITransition> GetTransition(const engine::TypeDescriptor& type) override;

private:
    std::shared_ptr<engine::IObjectResolver> resolver_;
    std::unordered_map<std::type_index, std::shared_ptr<IExitState>> states_;
};

}  // namespace framework
