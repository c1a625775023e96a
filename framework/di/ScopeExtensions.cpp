// Collecting and running a scope's installers.
#include "framework/di/ScopeExtensions.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/di/ComponentInstaller.h"

namespace framework {

void ScopeExtensions::RegisterComponentInstallers(engine::LifetimeScope& scope,
                                                  engine::ContainerBuilder& builder) {
    const auto found = scope.GetGameObject().GetComponentsInChildren<ComponentInstaller>(false);
    // Held by handle: an installer may destroy another one while it configures.
    std::vector<engine::Ref<ComponentInstaller>> installers(found.begin(), found.end());
    for (const auto& installer : installers) {
        if (auto* live = installer.Get()) {
            live->Configure(builder);
        }
    }
}

}  // namespace framework
