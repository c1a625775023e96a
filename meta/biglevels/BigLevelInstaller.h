// Registers the big levels in the game scope: the authored feature switch as an instance and the
// big-level service under all its interfaces, so the container starts it when the scope is built
// and disposes it with the scope.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"
#include "meta/biglevels/BigLevelSettings.h"

namespace meta {

class BigLevelInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(BigLevelInstaller)
public:
    // Fails when the settings are not set.
    void Configure(engine::ContainerBuilder& builder) override;

    std::shared_ptr<BigLevelSettings> bigLevelSettings;
};

}  // namespace meta
