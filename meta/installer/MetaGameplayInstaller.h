// Registers the meta game's services in the game scope, in this order: the booster save unit
// (an entry point, started when the scope is built), the reward track under all its interfaces
// (so the container initializes it at build and disposes it with the scope), the booster stock,
// the pet collection, the magnifier and bone handlers the stock dispatches to, and the event
// whistle offer under its own type only.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace meta {

class MetaGameplayInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(MetaGameplayInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace meta
