// How a scope runs its installers. A scope calls RegisterComponentInstallers first in its own
// configure step, before its own registrations.
//
// The installers are those on the scope's object and its descendants in hierarchy order (the
// scope's own object first, then depth first in sibling order; components in their order on an
// object). Objects inactive in the hierarchy are skipped with everything below them; a disabled
// installer on an active object still runs. The list is taken once, before the first Configure;
// a Configure that throws stops the rest and fails the scope's build.
#pragma once

#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"

namespace framework {

class ScopeExtensions {
public:
    static void RegisterComponentInstallers(engine::LifetimeScope& scope, engine::ContainerBuilder& builder);
};

}  // namespace framework
