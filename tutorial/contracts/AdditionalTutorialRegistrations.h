// The game's tutorial installer on the game scene's scope: it registers the tutorial save unit and
// the tutorial starters as entry points of that scope. Those classes arrive with the tutorials and
// the player record; until then it registers nothing, so the game scene can already carry it.
#pragma once

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace tutorial {

class AdditionalTutorialRegistrations : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(AdditionalTutorialRegistrations)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace tutorial
