/*
 * Leaves the whole registration to the framework's state machine helper, applied to the builder it
 * is given.
 */
#include "app/shell/ApplicationStateMachineInstaller.h"

#include "framework/statemachine/StateMachineInstallation.h"

namespace app {

void ApplicationStateMachineInstaller::Configure(engine::ContainerBuilder& builder) {
    framework::StateMachineInstallation::RegisterStateMachine(builder);
}

}  // namespace app
