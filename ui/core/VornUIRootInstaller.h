// Installs the UI root of its scope and the input gate. Its Configure instantiates the authored
// root template directly (not through the asset system), keeps it across scene loads and
// registers it as itself; the container never disposes scene components, so a small disposable
// registered beside it destroys the root with the scope. The input gate is one singleton.
#pragma once

#include <memory>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace ui {

class VornUIRootInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(VornUIRootInstaller)

public:
    std::shared_ptr<const engine::GameObjectTemplate> rootTemplate;

    // Throws InvalidOperationException without a template or when its root has no UIRoot.
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace ui
