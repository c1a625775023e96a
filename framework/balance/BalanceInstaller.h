// Installer component of the application scope for balance data: the version provider, the loader
// and the balance service, all single instances. Also lets the asset system read "BalanceVersion".
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace framework {

class BalanceInstaller : public ComponentInstaller {
    ENGINE_TYPE_NAME(BalanceInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace framework
