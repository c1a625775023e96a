/*
 * Picks where the game opens. It finds the live gameplay scope, asks that scope's container for
 * the tutorial service, and goes to the lobby when the main tutorial is completed or to gameplay
 * otherwise. The task of the chosen move is returned directly, so `Enter` completes when that move
 * does.
 */
#include "app/shell/AppStartGameState.h"

#include "app/shell/GameplayScope.h"
#include "app/shell/IGameEntry.h"
#include "engine/base/Exceptions.h"
#include "engine/scene/Scenes.h"
#include "tutorial/contracts/ITutorialService.h"

namespace app {

engine::Task<> AppStartGameState::Enter(engine::CancellationToken token) {
    (void)token;
    auto* scope = engine::Scenes::FindLive<GameplayScope>();
    // A missing scope and a scope without a container both end as null here and share the failure
    // below.
    std::shared_ptr<engine::Container> container = scope != nullptr ? scope->GetContainer() : nullptr;
    if (!container) {
        return engine::Task<>::FromException(
            engine::InvalidOperationException("Failed to start the game: no gameplay scope is live"));
    }
    // This method is not a coroutine, so an exception from resolving would leave it directly.
    // Catching it turns it into a failed task, and the caller sees failures in one way.
    try {
        auto tutorialService = container->Resolve<tutorial::ITutorialService>();
        return tutorialService->IsMainTutorialCompleted() ? MoveToLobby(container)
                                                          : MoveToGameplay(container);
    } catch (...) {
        return engine::Task<>::FromException(std::current_exception());
    }
}

// The game entry is resolved only after the choice is made, and an exception from that is still
// caught in `Enter`.
engine::Task<> AppStartGameState::MoveToLobby(const std::shared_ptr<engine::Container>& container) {
    return container->Resolve<IGameEntry>()->MoveToLobby();
}

engine::Task<> AppStartGameState::MoveToGameplay(const std::shared_ptr<engine::Container>& container) {
    return container->Resolve<IGameEntry>()->MoveToGameplay();
}

engine::Task<> AppStartGameState::Exit(engine::CancellationToken token) {
    (void)token;
    return engine::Task<>::CompletedTask();
}

}  // namespace app
