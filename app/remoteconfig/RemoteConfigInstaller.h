// Registers the remote configuration service and its start-up step in the application scope.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

class RemoteConfigInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(RemoteConfigInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
