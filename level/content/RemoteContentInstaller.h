// Registers the preloading settings and the remote content service of the game scope.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"
#include "level/content/RemoteContentSettings.h"

namespace level {

class RemoteContentInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(RemoteContentInstaller)
public:
    std::shared_ptr<RemoteContentSettings> settings = std::make_shared<RemoteContentSettings>();

    RemoteContentInstaller() = default;
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace level
