// Registers the start-up pipeline and the start-up steps of the application shell in the
// application scope. The steps are registered in the order the pipeline uses to break ties.
#pragma once

#include "app/shell/LoadGameSceneSettings.h"
#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

class InitializationPipelineInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(InitializationPipelineInstaller)
public:
    LoadGameSceneSettings gameSceneSettings;

    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
