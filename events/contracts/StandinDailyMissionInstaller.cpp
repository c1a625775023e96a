/*
 * Registers the mission service under its own class, as consumers ask for that type directly.
 */
#include "engine/di/ContainerBuilder.h"
#include "events/contracts/DailyMissionService.h"

namespace events {

void StandinDailyMissionInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<DailyMissionService>(engine::Lifetime::Singleton).AsSelf();
}

}  // namespace events
