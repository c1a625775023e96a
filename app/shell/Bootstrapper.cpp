/*
 * Brings the application up and starts it over. `Start` goes from template to live scope to
 * container, and throws if the template is unset or the scope did not build. `RelaunchAsync`
 * clears the old scope and loads the boot scene, whose new `Bootstrapper` takes the same path
 * again.
 */
#include "app/shell/Bootstrapper.h"

#include <string>
#include <vector>

#include "app/shell/AppInitializationState.h"
#include "app/shell/ApplicationScope.h"
#include "app/shell/SceneLoader.h"
#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Scenes.h"
#include "framework/commands/IApplicationInitializationPipeline.h"
#include "framework/statemachine/IStateMachine.h"

namespace app {

void Bootstrapper::Start() {
    if (!applicationScope_) {
        throw engine::InvalidOperationException(
            "Failed to start the application: no application scope template");
    }
    engine::GameObject& scopeObject = applicationScope_->Instantiate();
    scopeObject.DontDestroyOnLoad();
    auto* scope = scopeObject.GetComponent<ApplicationScope>();
    if (scope == nullptr || !scope->IsBuilt()) {
        throw engine::InvalidOperationException("Failed to start the application: the scope '" +
                                                scopeObject.Name() + "' did not build");
    }
    const auto& container = scope->GetContainer();
    container->Resolve<framework::IStateMachine>()->GoTo<AppInitializationState>().Forget();
    auto pipeline = container->Resolve<framework::IApplicationInitializationPipeline>();
    // The screen is optional: start-up is already under way and goes on without one.
    if (auto* screen = initializationScreen_.Get()) {
        screen->Construct(pipeline);
    }
}

void Bootstrapper::Relaunch() {
    RelaunchAsync().Forget();
}

engine::Task<> Bootstrapper::RelaunchAsync() {
    // "Retry" calls this from its own click handler, so the yield lets that handler return before
    // its screen is destroyed.
    co_await engine::Yield();
    // The scope was marked to survive scene loads, so the load below would leave it alive beside
    // the new one.
    for (auto* scope : engine::SceneManager::FindObjectsOfType<ApplicationScope>(true)) {
        engine::Object::DestroyImmediate(scope->GetGameObject());
    }
    // A single load unloads every open scene first.
    auto handle = engine::Scenes::LoadSceneAsync(SceneLoader::BOOTSTRAP_SCENE, engine::LoadSceneMode::Single);
    if (handle.IsValid()) {
        co_await handle.Task();
    }
}

}  // namespace app
