// Installer component that gives its scope the scene-object id service (and lets the asset system
// read id assets).
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace framework {

class IdSystemInstaller : public ComponentInstaller {
    ENGINE_TYPE_NAME(IdSystemInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace framework
