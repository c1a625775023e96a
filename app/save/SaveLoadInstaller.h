// Registers the save side of the application scope: the game's save unit, the progress
// variables with their record reader, and the loader of the variables' defaults from the
// content's variable assets.
#pragma once

#include "framework/di/ComponentInstaller.h"

namespace app {

class SaveLoadInstaller : public framework::ComponentInstaller {
public:
    ENGINE_TYPE_NAME(SaveLoadInstaller)
    SaveLoadInstaller() = default;

    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
