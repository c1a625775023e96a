/*
 * Opens the lobby and leads from it into the next regular level. Entry keeps the payload and the
 * token on the state, shows the screen, hides the curtain and only then starts the next-level
 * popup, whose button calls back into `MoveToGameplay`. That callback arrives after entry with no
 * arguments, so it relies on what entry stored. Work after an await checks the token before going
 * on.
 */
#include "level/states/LobbyState.h"

#include <exception>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "level/lobby/HideNextLevelPopupCommand.h"
#include "level/lobby/ShowNextLevelPopupCommand.h"
#include "level/popups/CurtainPopup.h"
#include "level/popups/LobbyScreen.h"
#include "level/states/GameplayState.h"

namespace level {

LobbyState::LobbyState(std::shared_ptr<events::DailyMissionService> dailyMissionService,
                       std::shared_ptr<framework::ICommandExecutor> commandExecutor,
                       std::shared_ptr<app::IMusicService> musicService,
                       std::shared_ptr<framework::IStateMachine> stateMachine,
                       std::shared_ptr<ui::IUIManager> uiManager)
    : dailyMissionService_(std::move(dailyMissionService)),
      commandExecutor_(std::move(commandExecutor)),
      musicService_(std::move(musicService)),
      stateMachine_(std::move(stateMachine)),
      uiManager_(std::move(uiManager)) {}

namespace {

// The end of the game scope cuts the entry's UI steps off; their views go before the machine's
// token says so, so a lobby screen that has gone says it as well.
void StopIfScopeEnded(const engine::CancellationToken& token, const engine::Ref<LobbyScreen>& screen) {
    token.ThrowIfCancellationRequested();
    if (!screen) {
        throw engine::OperationCanceledException("the lobby's scope has ended");
    }
}

}  // namespace

engine::Task<> LobbyState::Enter(LobbyStatePayload payload, engine::CancellationToken token) {
    // Kept for `MoveToGameplayAsync`, which a button starts and which is given no token of its
    // own.
    token_ = token;
    return EnterAsync(shared_from_this(), payload, std::move(token));
}

engine::Task<> LobbyState::EnterAsync(std::shared_ptr<LobbyState> self, LobbyStatePayload payload,
                                      engine::CancellationToken token) {
    self->payload_ = payload;
    self->musicService_->StartLobbyMusic();
    engine::Ref<LobbyScreen> screen = co_await self->uiManager_->ShowScreenAsync<LobbyScreen>();
    StopIfScopeEnded(token, screen);
    // The screen is already up at this point, so the opening curtain reveals the lobby and not
    // whatever stood there before.
    co_await self->uiManager_->HidePopupAsync<CurtainPopup>();
    StopIfScopeEnded(token, screen);

    // The popup's callback holds the state weakly, so a popup that outlives the state neither
    // keeps it alive nor calls into it.
    std::weak_ptr<LobbyState> weak = self;
    ShowNextLevelPopupData data;
    data.OnStartLevelClicked = [weak] {
        if (auto state = weak.lock()) {
            state->MoveToGameplay();
        }
    };
    data.LoadType = payload.LoadType;
    self->commandExecutor_->ExecuteAsync<ShowNextLevelPopupCommand, ShowNextLevelPopupData>(std::move(data))
        .Forget();

    if (payload.LoadType == LobbyLoadType::AppStart && self->dailyMissionService_->IsUnlocked() &&
        !self->dailyMissionService_->IsPopupShown()) {
        self->dailyMissionService_->ShowPopup().Forget();
    }
}

void LobbyState::MoveToGameplay() {
    MoveToGameplayAsync(shared_from_this()).Forget();
}

engine::Task<> LobbyState::MoveToGameplayAsync(std::shared_ptr<LobbyState> self) {
    // Copied before the await because a later `Enter` overwrites `token_`; the check below must
    // judge the entry whose button was pressed.
    const engine::CancellationToken token = self->token_;
    co_await self->commandExecutor_->ExecuteAsync<HideNextLevelPopupCommand, HideNextLevelPopupPayload>(
        HideNextLevelPopupPayload{false});
    token.ThrowIfCancellationRequested();
    GameplayStatePayload payload;
    payload.LevelType = LevelType::Regular;
    payload.LoadType = LevelLoadType::Load;
    // Derived from the stored entry payload, so `Enter` must have run before the button can lead
    // anywhere.
    payload.IsFirstGameInSession = self->payload_.IsFirstGameInSession();
    payload.IsFromLobbySession = true;
    if (auto machine = self->stateMachine_.lock()) {
        machine->GoTo<GameplayState, GameplayStatePayload>(payload).Forget();
    }
}

engine::Task<> LobbyState::Exit(engine::CancellationToken token) {
    (void)token;
    return ExitAsync(shared_from_this());
}

engine::Task<> LobbyState::ExitAsync(std::shared_ptr<LobbyState> self) {
    // The music plays on until the screen is hidden, and the exit completes only after both.
    co_await self->uiManager_->HideScreenAsync<LobbyScreen>();
    self->musicService_->StopLobbyMusic();
}

}  // namespace level
