// Registrations of a scope's state machine: the machine and its state factory, one of each per
// scope that installs them, and transitions filed once the scope's container is built.
#pragma once

#include <type_traits>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "framework/statemachine/IStateMachine.h"

namespace framework {

class StateMachineInstallation {
public:
    static void RegisterStateMachine(engine::ContainerBuilder& builder);

    template <class TTransition>
    static void RegisterStateTransition(engine::ContainerBuilder& builder) {
        static_assert(std::is_base_of_v<ITransition, TTransition>, "a transition is an ITransition");
        builder.RegisterBuildCallback([](engine::IObjectResolver& resolver) {
            resolver.Resolve<IStateMachine>()->RegisterTransition<TTransition>();
        });
    }
};

}  // namespace framework
