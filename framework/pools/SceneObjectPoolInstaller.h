// Installer component that gives its scope the scene-object pool service.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace framework {

class SceneObjectPoolInstaller : public ComponentInstaller {
    ENGINE_TYPE_NAME(SceneObjectPoolInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace framework
