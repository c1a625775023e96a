// Registers the settings read from remote configuration, each under its own class: the A/B
// segmentation settings and the advertising settings.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

class RemoteConfigParameterInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(RemoteConfigParameterInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
