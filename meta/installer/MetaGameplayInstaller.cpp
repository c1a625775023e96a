#include "meta/installer/MetaGameplayInstaller.h"

#include "engine/di/Lifetime.h"
#include "meta/boosters/BoostersSaveLoad.h"
#include "meta/boosters/BoostersService.h"
#include "meta/boosters/IBoosterHandler.h"
#include "meta/collection/CollectionService.h"
#include "meta/levelboosters/BoneBoosterHandler.h"
#include "meta/levelboosters/EventWhistleBoosterHandler.h"
#include "meta/levelboosters/MagnifierBoosterHandler.h"
#include "meta/reward/RewardService.h"

namespace meta {

void MetaGameplayInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.RegisterEntryPoint<BoostersSaveLoad>(engine::Lifetime::Singleton);
    builder.Register<RewardService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<BoostersService>(engine::Lifetime::Singleton).As<IBoostersService>();
    builder.Register<CollectionService>(engine::Lifetime::Singleton).As<ICollectionService>();
    // The handlers the stock dispatches a use to.
    builder.Register<MagnifierBoosterHandler>(engine::Lifetime::Singleton).As<IBoosterHandler>();
    builder.Register<BoneBoosterHandler>(engine::Lifetime::Singleton).As<IBoosterHandler>();
    // The whistle offer is no booster handler: the stock never dispatches to it; the level's load
    // and the offer's widget take it by its own type.
    builder.Register<EventWhistleBoosterHandler>(engine::Lifetime::Singleton);
}

}  // namespace meta
