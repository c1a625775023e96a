/*
 * Registers one tournament service under its interface, so consumers depend on ILeaderboardService
 * and not the concrete class.
 */
#include "engine/di/ContainerBuilder.h"
#include "events/contracts/ILeaderboardService.h"

namespace events {

void StandinLeaderboardInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<StandinLeaderboardService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace events
