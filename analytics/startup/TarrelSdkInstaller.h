// Registers the publisher SDK's start-up step in the application scope.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace analytics {

class TarrelSdkInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(TarrelSdkInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace analytics
