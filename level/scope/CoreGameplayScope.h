// The scope of the game scene, under the application scope. It runs the installers on its object
// and its active children first (in hierarchy order: the timer, the remote content, the game
// state machine, the framework's and the later subsystems' installers), then registers the level's
// services as singletons of this scope, its entry points and its message brokers. Level loads
// happen inside one scope: the model, health, camera and triggers are re-initialized, never made
// anew.
#pragma once

#include <memory>
#include <vector>

#include "app/shell/GameplayScope.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "level/config/GlobalGameConfig.h"
#include "level/config/InputConfig.h"

namespace level {

class CoreGameplayScope : public app::GameplayScope {
    ENGINE_TYPE_NAME(CoreGameplayScope)
public:
    CoreGameplayScope() = default;

    // Authored references.
    std::shared_ptr<GlobalGameConfig> globalGameConfig;
    std::shared_ptr<InputConfig> inputConfig;
    // Scene objects outside the scope whose components get the scope's services once it is built
    // (the background's miss sender).
    std::vector<engine::Ref<engine::GameObject>> autoInjectGameObjects;

protected:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace level
