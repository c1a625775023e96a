// Installs the booster services of the game scene: the booster stock and the event whistle
// handler (under its own type only). The level handlers of the boosters, their save unit and the
// reward and collection services join it as they are built.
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
