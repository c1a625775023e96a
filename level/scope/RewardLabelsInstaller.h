// Installs the praise labels in the game scope: their settings and the service that shows them.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"
#include "level/effects/RewardLabelSettings.h"

namespace level {

class RewardLabelsInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(RewardLabelsInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;

    // Authored settings; the installer fails the scope without them.
    std::shared_ptr<RewardLabelSettings> rewardLabelSettings;
};

}  // namespace level
