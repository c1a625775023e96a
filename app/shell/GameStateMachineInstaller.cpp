/*
 * Registers a state machine with the same framework helper as the application scope's installer
 * uses.
 */
#include "app/shell/GameStateMachineInstaller.h"

#include "framework/statemachine/StateMachineInstallation.h"

namespace app {

void GameStateMachineInstaller::Configure(engine::ContainerBuilder& builder) {
    framework::StateMachineInstallation::RegisterStateMachine(builder);
}

}  // namespace app
