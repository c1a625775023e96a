// The boot component of the boot scene "Bootstrap". When it starts it builds the application
// scope from its template (kept across scene loads), sends the application state machine to
// `AppInitializationState` without awaiting it (every start-up step has started when that call
// returns) and hands the start-up pipeline to the loading screen.
//
// `Relaunch` starts the application over as a new launch would: it destroys the application
// scope (its services, the pipeline among them, are disposed), unloads every scene and loads
// "Bootstrap" again, so a new application scope and a new pipeline run.
#pragma once

#include <memory>

#include "app/shell/InitializationScreen.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace app {

class Bootstrapper : public engine::Behaviour {
    ENGINE_TYPE_NAME(Bootstrapper)
public:
    Bootstrapper() = default;

    void SetApplicationScope(std::shared_ptr<const engine::GameObjectTemplate> applicationScope) {
        applicationScope_ = std::move(applicationScope);
    }
    void SetInitializationScreen(InitializationScreen* screen) { initializationScreen_ = screen; }

    // Runs on the next update step, outside whatever handler asked for it.
    static void Relaunch();

protected:
    void Start() override;

private:
    static engine::Task<> RelaunchAsync();

    std::shared_ptr<const engine::GameObjectTemplate> applicationScope_;
    engine::Ref<InitializationScreen> initializationScreen_;
};

}  // namespace app
