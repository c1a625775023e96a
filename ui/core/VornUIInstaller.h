// Installs a UI manager and a UI factory in its scope, one of each per scope that resolves them.
// The scope must reach a UIRoot (its own or a parent's) and an asset manager.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace ui {

class VornUIInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(VornUIInstaller)

public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace ui
