// Registers the local-notification start-up step in the application scope.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace events {

class LocalNotificationInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(LocalNotificationInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace events
