// Registers the frame-rate settings and the frame-rate service of the application scope.
#pragma once

#include "app/shell/FpsSettings.h"
#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

class FpsServiceInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(FpsServiceInstaller)
public:
    FpsSettings settings;

    FpsServiceInstaller() = default;
    explicit FpsServiceInstaller(FpsSettings value) : settings(value) {}
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
