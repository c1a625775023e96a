// Installs the application state machine (initialization, start-game) and its state factory in
// the application scope.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

class ApplicationStateMachineInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(ApplicationStateMachineInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
