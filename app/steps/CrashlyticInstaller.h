// Registers the crash-reporting start-up step in the application scope.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

class CrashlyticInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(CrashlyticInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
