// Installs the command system in its scope: the authored preload labels, the registry (an entry
// point, so its preload runs when the scope is built) and the executor, all singletons.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/di/ContainerBuilder.h"
#include "framework/commands/CommandPreloadParameters.h"
#include "framework/di/ComponentInstaller.h"

namespace framework {

class CommandInstaller : public ComponentInstaller {
    ENGINE_TYPE_NAME(CommandInstaller)
    void Configure(engine::ContainerBuilder& builder) override;

    // Authored settings.
    CommandPreloadParameters preloadLabels;
};

}  // namespace framework
