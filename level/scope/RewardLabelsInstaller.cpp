/*
 * Hands the authored label settings to the container and registers the labels service as an entry
 * point, throwing first on null settings so that nothing gets registered.
 */
#include "level/scope/RewardLabelsInstaller.h"

#include "engine/base/Exceptions.h"
#include "engine/di/ContainerBuilder.h"
#include "level/effects/RewardLabelsService.h"

namespace level {

void RewardLabelsInstaller::Configure(engine::ContainerBuilder& builder) {
    if (!rewardLabelSettings) {
        throw engine::InvalidOperationException("Failed to install the praise labels: no settings are set");
    }
    builder.RegisterInstance(rewardLabelSettings);
    builder.RegisterEntryPoint<RewardLabelsService>();
}

}  // namespace level
