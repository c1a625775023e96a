/*
 * Plays the win popup of a regular level, then runs the next-level sequence over it until the
 * player moves on. Entry has two stretches, each with its own input lock: game interaction is off
 * during the win animations, and clicks outside the win popup's background are blocked during the
 * sequence. The popup handle from the first stretch is passed to the second. The next-level button
 * requests the gameplay state, and the exit then takes both popups down.
 */
#include "level/states/RegularLevelWinState.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/async/WhenAll.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "level/hud/GameplayHud.h"
#include "level/lobby/HideNextLevelPopupCommand.h"
#include "level/lobby/ShowNextLevelPopupCommand.h"
#include "level/states/GameplayState.h"
#include "meta/levelboosters/EventWhistleViewModel.h"

namespace level {

RegularLevelWinState::RegularLevelWinState(std::shared_ptr<IGameInteractionService> gameInteractionService,
                                           std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster,
                                           std::shared_ptr<framework::ICommandExecutor> commandExecutor,
                                           std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
                                           std::shared_ptr<framework::IStateMachine> stateMachine,
                                           std::shared_ptr<ui::IUIManager> uiManager)
    : gameInteractionService_(std::move(gameInteractionService)),
      animationSpeedBooster_(std::move(animationSpeedBooster)),
      commandExecutor_(std::move(commandExecutor)),
      uiInputSystem_(std::move(uiInputSystem)),
      stateMachine_(std::move(stateMachine)),
      uiManager_(std::move(uiManager)) {}

engine::Task<> RegularLevelWinState::Enter(engine::CancellationToken token) {
    return EnterAsync(shared_from_this(), std::move(token));
}

engine::Task<> RegularLevelWinState::EnterAsync(std::shared_ptr<RegularLevelWinState> self,
                                                engine::CancellationToken token) {
    engine::Ref<WinPopup> winPopup = co_await EnterWinPopup(self, token);
    token.ThrowIfCancellationRequested();
    co_await EnterNextLevelPopup(self, winPopup, token);
}

// The input stretches are released on every way out but the end of the scope, whose input gate
// has gone with its scenes.
engine::Task<engine::Ref<WinPopup>> RegularLevelWinState::EnterWinPopup(
    std::shared_ptr<RegularLevelWinState> self, engine::CancellationToken token) {
    WinData data;
    // Captured weakly, and without the state, so the popup's click handler extends the life of
    // neither.
    std::weak_ptr<ui::IAnimationSpeedBooster> booster = self->animationSpeedBooster_;
    data.OnBackgroundClicked = [booster] {
        if (auto alive = booster.lock()) {
            alive->BoosAnimationSpeed();
        }
    };
    engine::Ref<WinPopup> popup =
        co_await self->uiManager_->ShowPopupAsync<WinPopup, WinData>(std::move(data));
    token.ThrowIfCancellationRequested();
    // Paired with `EnableInteraction` below; nothing between the two may return early except
    // through the token check.
    self->gameInteractionService_->DisableInteraction();
    std::exception_ptr failure;
    try {
        co_await PlayWinPopup(self, popup);
    } catch (...) {
        // Held back so that the lock is released on success and failure alike before the error is
        // dealt with.
        failure = std::current_exception();
    }
    token.ThrowIfCancellationRequested();
    self->gameInteractionService_->EnableInteraction();
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const engine::OperationCanceledException&) {
            // Cancellation ends the entry here, while an ordinary error is logged and the popup is
            // still returned for the next stretch.
            throw;
        } catch (const std::exception& error) {
            // The sequence still follows, so the player gets the next-level button.
            engine::Log::Error(std::string("Failed to play the win popup: ") + error.what());
        }
    }
    co_return popup;
}

engine::Task<> RegularLevelWinState::PlayWinPopup(std::shared_ptr<RegularLevelWinState> self,
                                                  engine::Ref<WinPopup> popup) {
    // The whistle is hidden before the win animations start, so its hiding delays them.
    GameplayHud* hud = nullptr;
    // Not every HUD carries the whistle offer.
    if (self->uiManager_->TryGetScreen(hud)) {
        if (auto* whistle = hud->FindWidget<meta::EventWhistleViewModel>()) {
            co_await whistle->Hide();
        }
    }
    // The popup may have been destroyed during an await, so the handle is tested again after each
    // one before it is used.
    if (!popup) {
        co_return;
    }
    // The two effects run side by side, and the content is cleared only once both have finished.
    co_await engine::WhenAll(popup->PlayPostShowAnimation(), popup->PlayConfettiParticle());
    if (!popup) {
        co_return;
    }
    co_await popup->PlayCleanContentAnimation();
}

engine::Task<> RegularLevelWinState::EnterNextLevelPopup(std::shared_ptr<RegularLevelWinState> self,
                                                         engine::Ref<WinPopup> winPopup,
                                                         engine::CancellationToken token) {
    engine::GameObject* background = winPopup ? winPopup->BackgroundObject() : nullptr;
    // Without a popup or a background there is nothing to exempt, so no block is set; the sequence
    // still runs and the unblock below is called either way.
    if (background != nullptr) {
        self->uiInputSystem_->BlockAllClicksExcept(background);
    }
    std::weak_ptr<RegularLevelWinState> weak = self;
    ShowNextLevelPopupData data;
    data.OnStartLevelClicked = [weak] {
        if (auto state = weak.lock()) {
            state->MoveToGameplay();
        }
    };
    data.LoadType = LobbyLoadType::RegularLevelWin;
    std::exception_ptr failure;
    try {
        // The block lasts until this command completes, and any exception is kept until the clicks
        // are released.
        co_await self->commandExecutor_->ExecuteAsync<ShowNextLevelPopupCommand, ShowNextLevelPopupData>(
            std::move(data));
    } catch (...) {
        failure = std::current_exception();
    }
    token.ThrowIfCancellationRequested();
    self->uiInputSystem_->UnblockAllClicks();
    if (failure) {
        // In contrast to the win animations, a failure here is not swallowed: it leaves through
        // `Enter` to whoever awaits the entry.
        std::rethrow_exception(failure);
    }
}

void RegularLevelWinState::MoveToGameplay() {
    auto machine = stateMachine_.lock();
    if (!machine) {
        return;
    }
    // A win leads straight into the next regular level, so both flags are false: a game has
    // already been played and the lobby was not visited.
    GameplayStatePayload payload;
    payload.LevelType = LevelType::Regular;
    payload.LoadType = LevelLoadType::Load;
    payload.IsFirstGameInSession = false;
    payload.IsFromLobbySession = false;
    machine->GoTo<GameplayState, GameplayStatePayload>(payload).Forget();
}

engine::Task<> RegularLevelWinState::Exit(engine::CancellationToken token) {
    (void)token;
    return ExitAsync(shared_from_this());
}

engine::Task<> RegularLevelWinState::ExitAsync(std::shared_ptr<RegularLevelWinState> self) {
    // The win popup may already be gone, which skips its animation but not the two hides below. It
    // is hidden last, after the next-level popup above it has been taken down.
    WinPopup* popup = nullptr;
    if (self->uiManager_->TryGetPopup(popup)) {
        co_await popup->PlayPreHideAnimation();
    }
    co_await self->commandExecutor_->ExecuteAsync<HideNextLevelPopupCommand, HideNextLevelPopupPayload>(
        HideNextLevelPopupPayload{false});
    co_await self->uiManager_->HidePopupAsync<WinPopup>();
}

}  // namespace level
