// The root scope of the application: built once by the boot scene's `Bootstrapper` from its
// template, kept across scene loads, and the owner of the application services for the whole run.
// Its installers are the components on its object and below it, run in hierarchy order; that
// order also breaks ties between start-up steps of equal order.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/di/LifetimeScope.h"

namespace app {

class ApplicationScope : public engine::LifetimeScope {
    ENGINE_TYPE_NAME(ApplicationScope)
public:
    ApplicationScope() = default;

protected:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
