// Installer component that gives its scope, and each child scope that resolves it, an asset manager
// of its own.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace framework {

class AssetManagerInstaller : public ComponentInstaller {
    ENGINE_TYPE_NAME(AssetManagerInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace framework
