/*
 * Pays for a won big level, shows the win popup and returns to the lobby. Enter pays the base
 * reward, then waits on the popup; its buttons start AddReward alongside, which pays any extra,
 * plays the hand-over animations across the win and next-level popups and then hides the win
 * popup.
 */
#include "level/states/BigLevelWinState.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/states/LobbyState.h"
#include "meta/biglevels/BigLevelWinPopup.h"

namespace level {

BigLevelWinState::BigLevelWinState(std::shared_ptr<meta::IBoostersService> boostersService,
                                   std::shared_ptr<meta::IBigLevelService> bigLevelService,
                                   std::shared_ptr<framework::IStateMachine> stateMachine,
                                   std::shared_ptr<ui::IUIManager> uiManager,
                                   std::shared_ptr<ILevelModel> levelModel)
    : boostersService_(std::move(boostersService)),
      bigLevelService_(std::move(bigLevelService)),
      stateMachine_(std::move(stateMachine)),
      uiManager_(std::move(uiManager)),
      levelModel_(std::move(levelModel)) {}

engine::Task<> BigLevelWinState::Enter(engine::CancellationToken token) {
    (void)token;
    // The coroutine is static and takes an owning pointer, so the state outlives every suspension.
    // This requires the state itself to be held by a shared_ptr.
    return EnterAsync(shared_from_this());
}

engine::Task<> BigLevelWinState::EnterAsync(std::shared_ptr<BigLevelWinState> self) {
    // The level just won; the display config only when the model holds no big level.
    auto won = std::const_pointer_cast<LevelConfig>(self->levelModel_->CurrentConfig());
    // An ordinary level or no level at all casts to null, which selects the fallback below.
    self->config_ = std::dynamic_pointer_cast<BigLevelConfig>(won);
    if (self->config_ == nullptr) {
        self->config_ = self->bigLevelService_->DisplayLevelData().Value();
    }
    // Paid before the popup opens, so the base reward does not depend on which button is pressed,
    // if any.
    if (self->config_ != nullptr) {
        self->Pay(self->config_->RewardCount());
    }
    // The callbacks hold the state weakly, so the popup does not keep it alive, and a press after
    // the state is gone does nothing.
    std::weak_ptr<BigLevelWinState> weak = self;
    meta::BigLevelWinPopupData data;
    data.Config = self->config_;
    data.OnDoubleCollectButtonClicked = [weak] {
        if (auto state = weak.lock()) {
            state->GetDoubleReward();
        }
    };
    data.OnCollectButtonClicked = [weak] {
        if (auto state = weak.lock()) {
            state->GetReward();
        }
    };
    engine::Ref<meta::BigLevelWinPopup> popup =
        co_await self->uiManager_->ShowPopupAsync<meta::BigLevelWinPopup, meta::BigLevelWinPopupData>(
            std::move(data));
    // Without a popup there is nothing to wait for, and the lobby follows at once.
    if (popup) {
        co_await popup->WaitForHide();
    }
    self->MoveToLobby();
}

void BigLevelWinState::Pay(std::int32_t count) {
    // Callers must make sure `config_` is set, since it is dereferenced here unchecked; a missing
    // booster or a count of 0 or less pays nothing.
    const auto& booster = config_->RewardData();
    if (booster == nullptr || count <= 0) {
        return;
    }
    boostersService_->AddBooster(booster->BoosterId(), count);
}

void BigLevelWinState::GetReward() {
    AddReward(shared_from_this(), 1).Forget();
}

void BigLevelWinState::GetDoubleReward() {
    AddReward(shared_from_this(), 2).Forget();
}

engine::Task<> BigLevelWinState::AddReward(std::shared_ptr<BigLevelWinState> self, std::int32_t multiplier) {
    // EnterAsync has already paid one share, so only the rest is added: with a count of 3 and
    // multiplier 2, 3 more are paid, 6 in total. Multiplier 1 adds nothing.
    if (multiplier > 1 && self->config_ != nullptr) {
        self->Pay(self->config_->RewardCount() * (multiplier - 1));
    }
    try {
        co_await HandOverReward(self);
    } catch (const engine::OperationCanceledException&) {
        // Cancellation leaves without hiding the popup, whereas any other standard exception is
        // logged and the hide below still runs.
        co_return;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to hand the big-level reward over to the lobby: ") +
                           error.what());
    }
    try {
        co_await self->uiManager_->HidePopupAsync<meta::BigLevelWinPopup>();
    } catch (const engine::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to hide the big-level win popup: ") + error.what());
    }
}

// The start of the popup's hide lets the lobby in; the reward then lands on the next-level button.
engine::Task<> BigLevelWinState::HandOverReward(std::shared_ptr<BigLevelWinState> self) {
    meta::BigLevelWinPopup* popup = nullptr;
    if (!self->uiManager_->TryGetPopup(popup)) {
        co_return;
    }
    // References replace the raw pointers because either popup may be destroyed during an await,
    // hence the repeated checks after the waits.
    engine::Ref<meta::BigLevelWinPopup> reward(popup);
    co_await reward->PlayHideCoreAnimation();
    NextLevelPopup* next = nullptr;
    // With no next-level popup the remaining animations are skipped and AddReward goes on to hide
    // the win popup.
    if (!self->uiManager_->TryGetPopup(next)) {
        co_return;
    }
    engine::Ref<NextLevelPopup> button(next);
    co_await button->WaitNextLevelButtonStartedAppear();
    if (reward) {
        co_await reward->PlayHideRewardAnimation();
    }
    if (!button) {
        co_return;
    }
    co_await button->WaitNextLevelButtonAppeared();
    if (button) {
        co_await button->PlayAfterCollectRewardAnimation();
    }
}

void BigLevelWinState::MoveToLobby() {
    // The machine is held weakly; if it is gone, no transition starts. The transition is not
    // awaited here.
    if (auto machine = stateMachine_.lock()) {
        machine->GoTo<LobbyState, LobbyStatePayload>(LobbyStatePayload{LobbyLoadType::BigLeveWin}).Forget();
    }
}

engine::Task<> BigLevelWinState::Exit(engine::CancellationToken token) {
    (void)token;
    return engine::Task<>::CompletedTask();
}

}  // namespace level
