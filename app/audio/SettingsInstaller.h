// Registers the settings service in the application scope.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

class SettingsInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(SettingsInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
