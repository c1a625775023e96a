#include "ads/contracts/AdStandins.h"
#include "engine/di/ContainerBuilder.h"

namespace ads {

void StandinAdvertisementInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<StandinAdvertisementService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<StandinFreeTimeService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace ads
