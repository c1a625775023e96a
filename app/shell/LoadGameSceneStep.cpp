/*
 * Carries start-up from the boot scene into the game scene. `InitializeAsync` only starts the
 * coroutine `Run`, which loads the game scene, hands over camera and input, enters the first game
 * state, may wait for the tutorial, and unloads the boot scene last. The order matters:
 * `AppStartGameState` needs a live gameplay scope, and the loading canvas covers the screen until
 * the unload. An exception on the way ends the run before the unload, so the boot scene stays.
 */
#include "app/shell/LoadGameSceneStep.h"

#include <utility>

#include <fmt/format.h>

#include "app/shell/AppStartGameState.h"
#include "app/shell/GameplayScope.h"
#include "app/startup/InitializationOrder.h"
#include "engine/async/FrameWaits.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"

namespace app {

LoadGameSceneStep::LoadGameSceneStep(std::shared_ptr<ISceneLoader> sceneLoader,
                                     std::shared_ptr<framework::IStateMachine> stateMachine,
                                     std::shared_ptr<LoadGameSceneSettings> settings)
    : sceneLoader_(std::move(sceneLoader)),
      stateMachine_(std::move(stateMachine)),
      settings_(std::move(settings)) {}

int LoadGameSceneStep::Order() const {
    return InitializationOrder::GAME_LOAD;
}

engine::Task<> LoadGameSceneStep::InitializeAsync(engine::CancellationToken token) {
    // `shared_from_this` requires the step to be owned by a `shared_ptr`, as it is when the
    // container makes it.
    return Run(shared_from_this(), token);
}

engine::Task<> LoadGameSceneStep::Run(std::shared_ptr<LoadGameSceneStep> self,
                                      engine::CancellationToken token) {
    self->progress_ = 0;
    // Looked up before the load: once the game scene is in, `Current` and `Main` could return its
    // objects, and the code below would switch off the wrong ones.
    engine::EventSystem* events = engine::EventSystem::Current();
    engine::Camera* camera = engine::Camera::Main();
    self->currentEventSystem_ = events != nullptr ? engine::Ref<engine::GameObject>(events->GetGameObject())
                                                  : engine::Ref<engine::GameObject>();
    self->currentCamera_ = camera != nullptr ? engine::Ref<engine::GameObject>(camera->GetGameObject())
                                             : engine::Ref<engine::GameObject>();

    co_await self->sceneLoader_->LoadGameSceneAsync();
    // The game scene's camera and event system take over from here.
    if (auto* object = self->currentCamera_.Get()) {
        object->SetActive(false);
    }
    if (auto* object = self->currentEventSystem_.Get()) {
        object->SetActive(false);
    }
    token.ThrowIfCancellationRequested();

    // Progress moves in steps: 0 during the load, 0.5 from here, and 1 once the boot scene is
    // unloaded.
    self->progress_ = 0.5f;
    co_await self->stateMachine_->GoTo<AppStartGameState>();

    // A game scene without a scope, container or tutorial service has no tutorial to wait for.
    self->tutorService_ = nullptr;
    if (auto* scope = engine::Scenes::FindLive<GameplayScope>()) {
        if (const auto& container = scope->GetContainer()) {
            self->tutorService_ = container->TryResolve<tutorial::ITutorialService>();
        }
    }
    auto tutor = self->tutorService_;
    // Waits only for an enabled tutorial that is not yet completed; a player who has finished it
    // goes straight to the unload.
    if (tutor && tutor->IsTutorialEnabled() && !tutor->IsMainTutorialCompleted()) {
        co_await WaitForMainTutorial(tutor, self->settings_->mainTutorialStartTimeoutSec, token);
    }

    co_await self->sceneLoader_->UnloadBootSceneAsync();
    self->progress_ = 1;
}

engine::Task<> LoadGameSceneStep::WaitForMainTutorial(std::shared_ptr<tutorial::ITutorialService> tutorial,
                                                      double timeoutSec, engine::CancellationToken token) {
    // A fixed end time on the real-time clock: called at 4 s with the default limit of 10 s, the
    // wait ends at 14 s at the latest.
    const double deadline = engine::Time::RealtimeSinceStartup() + timeoutSec;
    // Made before it is awaited: g++ 12 mishandles a capturing lambda inside a co_await expression.
    engine::Task<> started = engine::WaitUntil(
        [tutorial, deadline] {
            return tutorial->IsMainTutorialStarted() || engine::Time::RealtimeSinceStartup() >= deadline;
        },
        token);
    co_await started;
    // The wait ends on either condition, so this check tells a timeout from a start. A timeout is
    // only logged, and `Run` goes on to unload the boot scene.
    if (!tutorial->IsMainTutorialStarted()) {
        engine::Log::Warning(
            fmt::format("[Initialization] Main tutorial did not start within {:g} s", timeoutSec));
    }
}

}  // namespace app
