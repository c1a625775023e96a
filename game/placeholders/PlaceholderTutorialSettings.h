// Stands in for the tutorial settings asset of the application scope until tutorials exist:
// tutorials are off, so the save unit never starts a saved record over for an unfinished main
// tutorial.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace game {

class PlaceholderTutorialSettingsInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(PlaceholderTutorialSettingsInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace game
