/*
 * Shows the popup that matches the way a level was lost and carries out the player's choice. Entry
 * stores the payload and loads the level's config; the popup's callbacks, the replay payloads and
 * the level type all read these two. Restart, continue and lobby each ask the machine for a change
 * of state, and the exit that follows draws the curtain. A revive goes through a rewarded video
 * first and falls back to showing the popup again when nothing was earned.
 */
#include "level/states/LoseState.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "level/config/BigLevelConfig.h"
#include "level/popups/CurtainPopup.h"
#include "level/popups/HealthLeftPopup.h"
#include "level/popups/TimeOutPopup.h"
#include "level/states/GameplayState.h"
#include "level/states/LobbyState.h"

namespace level {
namespace {

// Shared by restart and continue, which differ only in `loadType`. Both flags are false because a
// level that was just lost is neither the session's first game nor entered from the lobby.
GameplayStatePayload Replay(LevelType type, LevelLoadType loadType) {
    GameplayStatePayload payload;
    payload.LevelType = type;
    payload.LoadType = loadType;
    payload.IsFirstGameInSession = false;
    payload.IsFromLobbySession = false;
    return payload;
}

// Both popup data types carry the same three callbacks, so one template fills either. `placement`
// is captured as a bare pointer and must outlive the popup; the callers pass the class's static
// constants.
template <class TData>
void SetCallbacks(TData& data, const std::weak_ptr<LoseState>& weak, const char* placement) {
    data.OnRestartLevelClicked = [weak] {
        if (auto state = weak.lock()) {
            state->RestartLevel();
        }
    };
    data.OnRestoreLevelClicked = [weak, placement] {
        if (auto state = weak.lock()) {
            state->RestoreLevel(placement);
        }
    };
    data.OnMoveToLobbyClicked = [weak] {
        if (auto state = weak.lock()) {
            state->MoveToLobby();
        }
    };
}

}  // namespace

LoseState::LoseState(std::shared_ptr<ads::IAdvertisementService> advertisementService,
                     std::shared_ptr<ILevelConfigProvider> configProvider,
                     std::shared_ptr<framework::IStateMachine> stateMachine,
                     std::shared_ptr<IPlayerHealth> playerHealth,
                     std::shared_ptr<engine::IPublisher<meta::ReviveUsedMsg>> revivePublisher,
                     std::shared_ptr<ui::IUIManager> uiManager)
    : advertisementService_(std::move(advertisementService)),
      configProvider_(std::move(configProvider)),
      stateMachine_(std::move(stateMachine)),
      playerHealth_(std::move(playerHealth)),
      revivePublisher_(std::move(revivePublisher)),
      uiManager_(std::move(uiManager)) {}

engine::Task<> LoseState::Enter(LevelLosePayload payload, engine::CancellationToken token) {
    (void)token;
    return EnterAsync(shared_from_this(), payload);
}

engine::Task<> LoseState::EnterAsync(std::shared_ptr<LoseState> self, LevelLosePayload payload) {
    self->payload_ = payload;
    // Awaited before the popup is built, since the lobby button depends on the level type and the
    // time-out popup on the config's restore time.
    self->levelConfig_ = co_await self->configProvider_->GetCurrentLevelConfigAsync(payload.LevelType);
    co_await ShowPopupAsync(self);
}

engine::Task<> LoseState::ShowPopupAsync(std::shared_ptr<LoseState> self) {
    const std::weak_ptr<LoseState> weak = self;
    // Read on each show, so a popup reopened after a failed revive does not repeat the old answer.
    const bool isRewardReady = self->advertisementService_->CanShowRewardedVideo();
    switch (self->payload_.ResultType) {
        case meta::LevelResultType::HealthLeft: {
            HealthLeftPopupData data;
            data.IsRewardReady = isRewardReady;
            data.ShowMoveToLobbyButton = self->LostLevelType() == LevelType::Big;
            SetCallbacks(data, weak, HEALTH_LEFT_PLACEMENT);
            co_await self->uiManager_->ShowPopupAsync<HealthLeftPopup, HealthLeftPopupData>(std::move(data));
            break;
        }
        case meta::LevelResultType::TimeOut: {
            TimeOutPopupData data;
            data.IsRewardReady = isRewardReady;
            data.ShowMoveToLobbyButton = true;
            // The cast gives null both for a missing config and for one of another type;
            // `RestoreSeconds` then keeps its default.
            if (const auto* big = dynamic_cast<const BigLevelConfig*>(self->levelConfig_.get())) {
                data.RestoreSeconds = big->RestoreTimeInSeconds();
            }
            SetCallbacks(data, weak, TIME_OUT_PLACEMENT);
            co_await self->uiManager_->ShowPopupAsync<TimeOutPopup, TimeOutPopupData>(std::move(data));
            break;
        }
        // Any other result shows no popup, and the entry simply completes.
        default:
            break;
    }
}

void LoseState::RestartLevel() {
    if (auto machine = stateMachine_.lock()) {
        machine->GoTo<GameplayState, GameplayStatePayload>(Replay(LostLevelType(), LevelLoadType::Restart))
            .Forget();
    }
}

void LoseState::RestoreLevel(std::string placementId) {
    RestoreLevelAsync(shared_from_this(), std::move(placementId)).Forget();
}

engine::Task<> LoseState::RestoreLevelAsync(std::shared_ptr<LoseState> self, std::string placementId) {
    // Asked again at the tap, because a video that was ready when the popup opened may no longer
    // be.
    if (!self->advertisementService_->CanShowRewardedVideo()) {
        co_await ReopenPopupAsync(self);
        co_return;
    }
    ads::RewardVideoResult result;
    try {
        result = co_await self->advertisementService_->ShowRewardedVideo(placementId, REVIVE_REWARD_ID);
    } catch (const std::exception& error) {
        // A video that breaks pays nothing, like one that ends without its reward.
        engine::Log::Error("Failed to show the rewarded video '" + placementId + "': " + error.what());
        // Only the flag is set here: `co_await` is not allowed inside a catch handler, so the
        // popup is reopened below, on the same path as an unpaid video.
        result.IsSuccess = false;
    }
    if (!result.IsSuccess) {
        co_await ReopenPopupAsync(self);
        co_return;
    }
    // Reached only with a paid reward. The hearts are restored before the change of state is
    // requested, so the continued level does not start with the count that lost it.
    self->revivePublisher_->Publish(meta::ReviveUsedMsg(placementId));
    self->playerHealth_->RestoreHealth();
    self->ContinueLevel();
}

engine::Task<> LoseState::ReopenPopupAsync(std::shared_ptr<LoseState> self) {
    // The pressed popup closes right after its callback; the new show starts once it is gone.
    ui::UIPopup* popup = nullptr;
    // The lookup goes by the pointer's type, so the result type has to pick the same popup class
    // that `ShowPopupAsync` showed.
    if (self->payload_.ResultType == meta::LevelResultType::TimeOut) {
        TimeOutPopup* timeOut = nullptr;
        self->uiManager_->TryGetPopup(timeOut);
        popup = timeOut;
    } else {
        HealthLeftPopup* healthLeft = nullptr;
        self->uiManager_->TryGetPopup(healthLeft);
        popup = healthLeft;
    }
    if (popup != nullptr) {
        co_await popup->WaitForClose();
    }
    // The wait may have let another choice change the state; without this check the lose popup
    // would appear over the state that followed.
    if (self->IsCurrent()) {
        co_await ShowPopupAsync(self);
    }
}

void LoseState::ContinueLevel() {
    if (auto machine = stateMachine_.lock()) {
        machine->GoTo<GameplayState, GameplayStatePayload>(Replay(LostLevelType(), LevelLoadType::Continue))
            .Forget();
    }
}

void LoseState::MoveToLobby() {
    if (auto machine = stateMachine_.lock()) {
        machine->GoTo<LobbyState, LobbyStatePayload>(LobbyStatePayload{LobbyLoadType::AnyLevelLose}).Forget();
    }
}

engine::Task<> LoseState::Exit(engine::CancellationToken token) {
    (void)token;
    return ExitAsync(shared_from_this());
}

engine::Task<> LoseState::ExitAsync(std::shared_ptr<LoseState> self) {
    // A curtain that fails to close must not keep the next state from entering.
    try {
        engine::Ref<CurtainPopup> curtain = co_await self->uiManager_->ShowPopupAsync<CurtainPopup>();
        // The handle can be empty after the await, in which case there is nothing left to animate.
        if (curtain) {
            co_await curtain->PlayShowAnimation();
        }
    } catch (const engine::OperationCanceledException&) {
        // Cancellation is passed on and not logged as a curtain failure; this handler has to stand
        // before the general one to be chosen first.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to close the curtain 'CurtainPopup': ") + error.what());
    }
}

LevelType LoseState::LostLevelType() const {
    // The loaded config decides the type; the payload's value serves only while no config is held.
    return levelConfig_ != nullptr ? levelConfig_->LevelType() : payload_.LevelType;
}

bool LoseState::IsCurrent() const {
    // Compares addresses, so it is true only for this very object. A machine that has gone counts
    // as not current.
    auto machine = stateMachine_.lock();
    return machine != nullptr && machine->CurrentState().Value().get() == this;
}

}  // namespace level
