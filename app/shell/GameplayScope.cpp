/*
 * Builds the game scene's container from its installer components and picks its parent, preferring
 * a live application scope to the inherited lookup.
 */
#include "app/shell/GameplayScope.h"

#include "app/shell/ApplicationScope.h"
#include "framework/di/ScopeExtensions.h"

namespace app {

void GameplayScope::Configure(engine::ContainerBuilder& builder) {
    framework::ScopeExtensions::RegisterComponentInstallers(*this, builder);
}

engine::LifetimeScope* GameplayScope::FindParent() {
    if (auto* root = engine::LifetimeScope::Find<ApplicationScope>()) {
        return root;
    }
    return engine::LifetimeScope::FindParent();
}

}  // namespace app
