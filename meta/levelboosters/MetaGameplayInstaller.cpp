/*
 * Registers two singletons: the stock service, resolved through the interfaces it implements, and
 * the event whistle handler, resolved by its concrete type.
 */
#include "meta/levelboosters/MetaGameplayInstaller.h"

#include "engine/di/ContainerBuilder.h"
#include "meta/boosters/BoostersService.h"
#include "meta/levelboosters/EventWhistleBoosterHandler.h"

namespace meta {

void MetaGameplayInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<BoostersService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<EventWhistleBoosterHandler>(engine::Lifetime::Singleton);
}

}  // namespace meta
