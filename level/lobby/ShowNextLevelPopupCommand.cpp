/*
 * Plays the lobby's sequence as a chain of awaited stages. `ExecuteAsync` starts `Run`, which
 * wraps `Sequence` and decides what a failure leads to; `Sequence` opens both popups and then
 * awaits one stage after another. The coroutines that use the command hold it by shared pointer,
 * so it outlives their suspensions. Views are kept as `Ref` and reached through `Alive`, whose
 * exception unwinds the whole sequence once a view is gone. `ResetUI` and `RestoreUIIfNecessary`
 * share two saved fields and must be called as a pair.
 */
#include "level/lobby/ShowNextLevelPopupCommand.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/async/FrameWaits.h"
#include "engine/async/WhenAll.h"
#include "engine/base/Log.h"
#include "events/contracts/DailyMissionButtonWidget.h"
#include "events/contracts/DailyMissionPopup.h"
#include "events/contracts/LeaderboardEventButtonWidget.h"
#include "events/contracts/LeaderboardPopup.h"
#include "level/lobby/NextLevelPopup.h"
#include "meta/collection/MoveToPetCollectionListWidget.h"
#include "meta/collection/PetCollectionPopup.h"
#include "meta/reward/RewardPopup.h"
#include "meta/reward/RewardViewModel.h"

namespace level {

namespace {

// Thrown when a view of the sequence has been destroyed (the scene is going away): the run ends
// quietly.
struct SequenceViewGone {};

// The returned reference is good only until the next suspension, so callers ask again for each
// stage instead of keeping it.
template <class T>
T& Alive(const engine::Ref<T>& view) {
    T* target = view.Get();
    if (target == nullptr) {
        throw SequenceViewGone{};
    }
    return *target;
}

// The widget of the next-level popup a stage animates; a missing one fails the run.
template <class T>
engine::Ref<T> WidgetOf(ui::IUIManager& manager) {
    T* widget = manager.GetWidgetFromPopup<T>(typeid(NextLevelPopup));
    if (widget == nullptr) {
        throw engine::InvalidOperationException(std::string("the next-level popup has no ") +
                                                std::string(engine::TypeNameOf<T>()));
    }
    return engine::Ref<T>(widget);
}

}  // namespace

ShowNextLevelPopupCommand::ShowNextLevelPopupCommand(
    std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster,
    std::shared_ptr<ILevelProgressProvider> levelProgressProvider,
    std::shared_ptr<ILevelConfigProvider> levelConfigProvider,
    std::shared_ptr<events::ILeaderboardService> leaderboardService,
    std::shared_ptr<meta::ICollectionService> collectionService,
    std::shared_ptr<meta::IRewardService> rewardService, std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
    std::shared_ptr<ui::IUIManager> uiManager)
    : animationSpeedBooster_(std::move(animationSpeedBooster)),
      levelProgressProvider_(std::move(levelProgressProvider)),
      levelConfigProvider_(std::move(levelConfigProvider)),
      leaderboardService_(std::move(leaderboardService)),
      collectionService_(std::move(collectionService)),
      rewardService_(std::move(rewardService)),
      uiInputSystem_(std::move(uiInputSystem)),
      uiManager_(std::move(uiManager)) {
    // Gives each slot a completed task, so all of them can be awaited before the first run fills
    // them.
    cachedTasks_.fill(engine::Task<>::CompletedTask());
}

engine::Task<> ShowNextLevelPopupCommand::ExecuteAsync(ShowNextLevelPopupData commandData,
                                                       engine::CancellationToken token) {
    (void)token;
    // `shared_from_this` requires the command to be owned by a `shared_ptr`; the pointer passed on
    // keeps it alive until `Run` ends.
    return Run(shared_from_this(), std::move(commandData));
}

engine::Task<> ShowNextLevelPopupCommand::WaitBetweenStage(bool isForce) {
    // The boost is read when the pause begins, so speeding up during a pause that has already
    // started does not shorten it here.
    if (isForce || animationSpeedBooster_->IsBoosting()) {
        return engine::Task<>::CompletedTask();
    }
    return engine::Delay(BETWEEN_STAGE_DELAY);
}

// Both states are read before they are changed; in the other order there would be nothing left to
// restore. A second call before the restore overwrites what the first one saved.
void ShowNextLevelPopupCommand::ResetUI() {
    theOnlyClickableObject_ = uiInputSystem_->TheOnlyClickableObject();
    uiInputSystem_->UnblockAllClicks();
    shouldBoostAnimationSpeed_ = animationSpeedBooster_->IsBoosting();
    animationSpeedBooster_->ResetAnimationSpeed();
}

void ShowNextLevelPopupCommand::RestoreUIIfNecessary() {
    // Null means that no object was saved or that it has been destroyed since; clicks then stay
    // unblocked.
    if (auto* only = theOnlyClickableObject_.Get()) {
        uiInputSystem_->BlockAllClicksExcept(only);
    }
    // Cleared so that another restore without a new `ResetUI` does not block clicks again.
    theOnlyClickableObject_ = nullptr;
    if (shouldBoostAnimationSpeed_) {
        animationSpeedBooster_->BoosAnimationSpeed();
    }
}

template <class TPopup>
engine::Task<> ShowNextLevelPopupCommand::WaitForPopupCloseIfActive(
    std::shared_ptr<ShowNextLevelPopupCommand> self, bool isForce) {
    TPopup* popup = nullptr;
    // A popup that is missing or closed costs no pause, so a stage with nothing to wait for goes
    // straight on.
    if (!self->uiManager_->TryGetPopup(popup) || !popup->IsActive()) {
        co_return;
    }
    co_await popup->WaitForClose();
    co_await self->WaitBetweenStage(isForce);
}

engine::Task<> ShowNextLevelPopupCommand::WaitForRewardPopupCloseIfActive(
    std::shared_ptr<ShowNextLevelPopupCommand> self, bool isForce) {
    return WaitForPopupCloseIfActive<meta::RewardPopup>(std::move(self), isForce);
}

std::shared_ptr<const meta::PetItemData> ShowNextLevelPopupCommand::PetOpenedAt(std::int32_t level) const {
    for (const auto& pet : *collectionService_) {
        // Null entries are skipped and the first match wins.
        if (pet != nullptr && pet->RequireLevel == level) {
            return pet;
        }
    }
    return nullptr;
}

// `level` counts from zero, so a failed lookup for level 4 is logged as level '5'. A null config
// counts as not hard.
engine::Task<bool> ShowNextLevelPopupCommand::IsLevelHard(std::shared_ptr<ILevelConfigProvider> provider,
                                                          std::int32_t level) {
    try {
        auto config = co_await provider->GetLevelConfigAsync(LevelType::Regular, level);
        co_return config != nullptr && config->IsHard();
    } catch (const std::exception& error) {
        // A difficulty that cannot be looked up counts as not hard: the button still comes in.
        engine::Log::Error(std::string("Failed to read the difficulty of level '") +
                           std::to_string(level + 1) + "': " + error.what());
        co_return false;
    }
}

engine::Task<> ShowNextLevelPopupCommand::Run(std::shared_ptr<ShowNextLevelPopupCommand> self,
                                              ShowNextLevelPopupData data) {
    if (self->runs_ > 0) {
        engine::Log::Error("Failed to run the next-level sequence alone: another run is still going on");
    }
    ++self->runs_;
    std::exception_ptr failure;
    try {
        co_await Sequence(self, data);
    } catch (const SequenceViewGone&) {
    } catch (...) {
        failure = std::current_exception();
    }
    // Both handlers above swallow what they catch, so the count goes down after a failure as well
    // as after a full run.
    --self->runs_;
    if (!failure) {
        co_return;
    }
    try {
        // Rethrown here just to sort it by type. Cancellation goes on to the caller; a standard
        // exception is logged and falls through to the fallback below; anything else leaves the
        // coroutine unlogged.
        std::rethrow_exception(failure);
    } catch (const engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to play the next-level sequence: ") + error.what());
    }
    NextLevelPopup* popup = nullptr;
    // Once a button has started to appear it is left alone, since switching on the regular one
    // could put two buttons on screen.
    if (self->uiManager_->TryGetPopup(popup) && !popup->IsNextLevelStartedAppear()) {
        popup->ShowRegularButtonAtOnce();
    }
    // A failure may fall between `ResetUI` and its restore, so the clicks are opened here whatever
    // was saved.
    self->uiInputSystem_->UnblockAllClicks();
}

engine::Task<> ShowNextLevelPopupCommand::Sequence(std::shared_ptr<ShowNextLevelPopupCommand> self,
                                                   ShowNextLevelPopupData data) {
    ui::IUIManager& manager = *self->uiManager_;
    // Progress counts from zero. With a value of 7 the button shows 8, while the difficulty and
    // the pet are looked up with 7.
    const std::int32_t level = (*self->levelProgressProvider_)[LevelType::Regular].Value();
    // A regular win gives unforced and win, a big win gives forced and win, and the other load
    // types give forced and no win.
    const bool isForce = data.LoadType != LobbyLoadType::RegularLevelWin;
    const bool isWin =
        data.LoadType == LobbyLoadType::RegularLevelWin || data.LoadType == LobbyLoadType::BigLeveWin;
    const bool openedNewPet =
        data.LoadType == LobbyLoadType::RegularLevelWin && self->collectionService_->HasPetAt(level);
    std::int32_t loopedLevel = 0;
    const meta::PreviousNextPet pets = self->collectionService_->GetPreviousNextPet(level, loopedLevel);

    NextLevelData popupData;
    popupData.NextLevelNumber = level + 1;
    // The lookup is handed over as a task and not awaited here, so a slow one does not delay the
    // popup; the button's stage awaits it.
    popupData.IsNextLevelHardTask = IsLevelHard(self->levelConfigProvider_, level);
    popupData.OnStartLevelClicked = data.OnStartLevelClicked;
    engine::Ref<NextLevelPopup> nextLevelPopup =
        co_await manager.ShowPopupAsync<NextLevelPopup, NextLevelData>(popupData);
    // An empty handle at this point counts as a real failure and is logged, unlike a view that
    // disappears later, which ends the run quietly.
    if (!nextLevelPopup) {
        throw engine::InvalidOperationException("the next-level popup is gone");
    }

    meta::PetCollectionData petData;
    petData.TargetLoopedLevel = loopedLevel;
    petData.TargetLoopedPetData = pets.next;
    // The popup's data holds these callbacks, so they capture a weak pointer; a strong one would
    // keep the command alive as long as the callbacks exist.
    std::weak_ptr<ShowNextLevelPopupCommand> weak = self;
    petData.OnShowComplete = [weak] {
        if (auto command = weak.lock()) {
            command->ResetUI();
        }
    };
    petData.OnHideComplete = [weak] {
        if (auto command = weak.lock()) {
            command->RestoreUIIfNecessary();
        }
    };
    engine::Ref<meta::PetCollectionPopup> petCollectionPopup =
        co_await manager.ShowPopupAsync<meta::PetCollectionPopup, meta::PetCollectionData>(petData);
    if (!petCollectionPopup) {
        throw engine::InvalidOperationException("the pet collection popup is gone");
    }

    // In a forced run the borders come before the content, after a regular win they follow the
    // opening stage. Both play animated.
    if (isForce) {
        co_await Alive(nextLevelPopup).PlayShowBordersAnimation(false);
    }
    // The opening stage: the popup's content, the card's entrance and, forced, its progress at once.
    self->cachedTasks_[0] = Alive(nextLevelPopup).PlayShowContentAnimation(false);
    self->cachedTasks_[1] = Alive(petCollectionPopup).PlayPostShowAnimation(false);
    // Unforced, this slot is a completed task, because the progress gets a stage of its own
    // further down.
    self->cachedTasks_[2] =
        isForce ? Alive(petCollectionPopup).PlayProgressAnimation(true) : engine::Task<>::CompletedTask();
    co_await engine::WhenAll(self->cachedTasks_[0], self->cachedTasks_[1], self->cachedTasks_[2]);

    // After a big win the button comes in before the rewards are shown. The 200 ms limit counts
    // from this call, so a difficulty that is already known keeps the entrance forced.
    if (data.LoadType == LobbyLoadType::BigLeveWin) {
        co_await Alive(nextLevelPopup).PlayShowNextLevelAnimation(isForce);
        co_await engine::Delay(BIG_LEVEL_WIN_STAGE_DELAY);
    }
    if (!isForce) {
        co_await Alive(nextLevelPopup).PlayShowBordersAnimation(false);
    }

    auto missions = WidgetOf<events::DailyMissionButtonWidget>(manager);
    co_await Alive(missions).AnimateUpdatedProgress(isForce);
    co_await self->WaitBetweenStage(isForce);
    // Either popup may be open by now; the sequence holds until it closes, so that the next stage
    // does not play beneath it.
    co_await WaitForPopupCloseIfActive<events::DailyMissionPopup>(self, isForce);
    co_await WaitForRewardPopupCloseIfActive(self, isForce);

    if (isWin) {
        auto tournament = WidgetOf<events::LeaderboardEventButtonWidget>(manager);
        co_await Alive(tournament).AnimateUpdateProgress(isForce);
        co_await self->WaitBetweenStage(isForce);
    }
    // These waits stand outside the win branch, so an open leaderboard or reward popup holds back
    // the other lobby entries too.
    co_await WaitForPopupCloseIfActive<events::LeaderboardPopup>(self, isForce);
    co_await WaitForRewardPopupCloseIfActive(self, isForce);

    if (!isForce) {
        co_await Alive(petCollectionPopup).PlayProgressAnimation(false);
        // With a new pet the pause is left out and the celebration follows the filled progress
        // directly.
        if (!openedNewPet) {
            co_await self->WaitBetweenStage(false);
        }
    }
    if (openedNewPet) {
        auto collection = WidgetOf<meta::MoveToPetCollectionListWidget>(manager);
        // Looks the pet up with the same `level` that `HasPetAt` was asked about, so the two must
        // keep using one value.
        co_await Alive(collection).PlayCollectNewPetAnimation(self->PetOpenedAt(level));
    }

    auto rewardWidget = WidgetOf<meta::RewardViewModel>(manager);
    co_await Alive(rewardWidget).DrawCurrentValue(isForce);
    co_await self->WaitBetweenStage(isForce);

    // A big win already brought its button in above, so it is left out here. The others pass
    // false, so even a forced entry such as `AppStart` gets the button's animated entrance.
    if (data.LoadType != LobbyLoadType::BigLeveWin) {
        co_await Alive(nextLevelPopup).PlayShowNextLevelAnimation(false);
    }

    if (self->rewardService_->CanShowRewardPopup().Value()) {
        // Must come before the popup is shown, because the popup needs taps that the click block
        // would swallow.
        self->ResetUI();
        co_await self->rewardService_->ShowRewardPopup();
        meta::RewardPopup* rewardPopup = nullptr;
        if (manager.TryGetPopup(rewardPopup)) {
            co_await rewardPopup->WaitWhileAnimationIsNotEnded();
        }
        // The order matters: the popup's animation ends first, then the button reacts, then the
        // slider is redrawn with its animation, and only after that do the click block and the
        // boost return.
        co_await Alive(nextLevelPopup).PlayAfterCollectRewardAnimation();
        co_await Alive(rewardWidget).DrawCurrentValue(false);
        self->RestoreUIIfNecessary();
    }

    // Reached only when all stages have run through; a failure or a vanished view leaves the
    // sequence before the service is started.
    self->leaderboardService_->Start();
}

}  // namespace level
