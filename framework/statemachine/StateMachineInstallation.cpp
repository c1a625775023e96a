// The machine and its factory as singletons of the installing scope.
#include "framework/statemachine/StateMachineInstallation.h"

#include "framework/statemachine/Factory.h"
#include "framework/statemachine/StateMachine.h"

namespace framework {

void StateMachineInstallation::RegisterStateMachine(engine::ContainerBuilder& builder) {
    builder.Register<StateMachine>(engine::Lifetime::Singleton).As<IStateMachine>();
    builder.Register<Factory>(engine::Lifetime::Singleton).As<IFactory>();
}

}  // namespace framework
