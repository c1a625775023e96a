/*
 * Takes the player from the lobby into the big level through a fixed chain: block input, hide two
 * popups, start the state change, restore input. ExecuteAsync passes the handles by value to a
 * static coroutine, which therefore does not depend on the command object staying alive. Errors
 * from the chain are held until input is back.
 */
#include "meta/lobby/LoadBigLevelCommand.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "level/lobby/HideNextLevelPopupCommand.h"
#include "level/states/GameStatePayloads.h"
#include "level/states/GameplayState.h"
#include "meta/collection/PetCollectionPopup.h"

namespace meta {

LoadBigLevelCommand::LoadBigLevelCommand(std::shared_ptr<framework::ICommandExecutor> commandExecutor,
                                         std::shared_ptr<framework::IStateMachine> stateMachine,
                                         std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
                                         std::shared_ptr<ui::IUIManager> uiManager)
    : commandExecutor_(commandExecutor),
      stateMachine_(stateMachine),
      uiInputSystem_(std::move(uiInputSystem)),
      uiManager_(std::move(uiManager)) {
    // The first two arguments are copied into weak handles and can still be tested here; the other
    // two have been moved from, so their fields are tested instead.
    if (commandExecutor == nullptr || stateMachine == nullptr || uiInputSystem_ == nullptr ||
        uiManager_ == nullptr) {
        throw engine::ArgumentNullException(commandExecutor == nullptr  ? "commandExecutor"
                                            : stateMachine == nullptr   ? "stateMachine"
                                            : uiInputSystem_ == nullptr ? "uiInputSystem"
                                                                        : "uiManager");
    }
}

// The cancellation token is ignored: once started, the chain runs to its end or to a failure.
engine::Task<> LoadBigLevelCommand::ExecuteAsync(engine::CancellationToken) {
    return Run(commandExecutor_, stateMachine_, uiInputSystem_, uiManager_);
}

engine::Task<> LoadBigLevelCommand::Run(std::weak_ptr<framework::ICommandExecutor> commandExecutor,
                                        std::weak_ptr<framework::IStateMachine> stateMachine,
                                        std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
                                        std::shared_ptr<ui::IUIManager> uiManager) {
    uiInputSystem->DisableInput();
    std::exception_ptr failure;
    try {
        // The strong handle keeps the executor alive while its own command is awaited.
        auto executor = commandExecutor.lock();
        if (executor == nullptr) {
            throw engine::InvalidOperationException("Failed to start the big level: the game has ended");
        }
        level::HideNextLevelPopupPayload hide;
        hide.IsForce = true;
        co_await executor->ExecuteAsync<level::HideNextLevelPopupCommand, level::HideNextLevelPopupPayload>(
            hide);
        co_await uiManager->HidePopupAsync<PetCollectionPopup>();
        // Locked after both waits rather than at the start, so a game that ended in the meantime
        // is noticed here.
        auto machine = stateMachine.lock();
        if (machine == nullptr) {
            throw engine::InvalidOperationException("Failed to start the big level: the game has ended");
        }
        level::GameplayStatePayload payload;
        payload.LevelType = level::LevelType::Big;
        payload.LoadType = level::LevelLoadType::Load;
        payload.IsFirstGameInSession = true;
        payload.IsFromLobbySession = false;
        // Started but not awaited: input returns and the command completes without waiting for the
        // level to load, which also lets the start card close.
        machine->GoTo<level::GameplayState, level::GameplayStatePayload>(payload).Forget();
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached from success and from the catch alike, so the DisableInput above is matched by one
    // EnableInput before any rethrow.
    uiInputSystem->EnableInput();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace meta
