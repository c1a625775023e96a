/*
 * Maps the regular level to a step of the endless reward track, publishes that step as reactive
 * values and pays it through the popup. A level change runs SetRegularDisplayLevel, which may mark
 * the step as due; ShowRewardPopup then pays it, and SetForceDisplayLevel records the level as
 * taken so that the same lookup yields the next step. Both setters go through GetRewardData and
 * FindStep and share lastRewardAcieved_. Initialize must run first, since lookups need
 * rewardBalance_, and Dispose cancels the token that the coroutines test before touching the
 * service again.
 */
#include "meta/reward/RewardService.h"

#include <algorithm>
#include <exception>

#include "engine/base/Exceptions.h"
#include "meta/reward/RewardPopup.h"

namespace meta {

RewardService::RewardService(std::shared_ptr<level::ILevelProgressProvider> levelProgressProvider,
                             std::shared_ptr<IBoostersService> boostersService,
                             std::shared_ptr<ui::IUIManager> uiManager,
                             std::shared_ptr<framework::IBalance> balance,
                             std::shared_ptr<framework::IProgressVariables> progressVariables)
    : levelProgressProvider_(std::move(levelProgressProvider)),
      boostersService_(std::move(boostersService)),
      uiManager_(std::move(uiManager)),
      balance_(std::move(balance)),
      progressVariables_(std::move(progressVariables)) {}

RewardService::~RewardService() {
    Dispose();
}

std::int32_t RewardService::CurrentLevel() const {
    return (*levelProgressProvider_)[level::LevelType::Regular].Value();
}

// Walks the steps, with `found.end` as the running level boundary, until one holds the level. With
// steps of 3, 5 and 2 levels a pass is 10. Level 25 skips 25 / 10 - 1 = 1 pass and starts at 10;
// the ends 13, 18, 20 and 23 are passed and the step 23 to 28 is returned, so progress is 2 of 5.
// Level 20 returns the step 18 to 20 while lastRewardAchieved is below 20, and the step 20 to 23
// once it is 20.
RewardService::StepAt RewardService::FindStep(const RewardBalance& balance, std::int32_t currentLevel,
                                              std::int32_t lastRewardAchieved) {
    const auto& steps = balance.Rewards;
    const std::int64_t n = static_cast<std::int64_t>(steps.size());
    const std::int64_t pass = balance.PassLength();
    const std::int64_t level = currentLevel;
    // Passes that end before the level cannot hold its step; the walk starts one pass before the
    // level's own, which may still end exactly at the level.
    std::int64_t skipped = level > 0 && pass > 0 ? std::max<std::int64_t>(0, level / pass - 1) : 0;
    std::int64_t i = skipped * n;
    StepAt found;
    found.end = skipped * pass;
    // A valid track leaves within two passes; the bound keeps a broken one from spinning.
    for (std::int64_t guard = 0; guard <= 3 * n; ++guard, ++i) {
        found.step = steps[static_cast<std::size_t>(i % n)];
        found.start = found.end;
        found.end = found.start + found.step->LevelsCount;
        // A level already paid falls through to the next step; a step of zero levels there is
        // passed over too, as its end equals the level again.
        if (level < found.end || (level == found.end && lastRewardAchieved < level)) {
            return found;
        }
    }
    throw engine::InvalidOperationException("Failed to find the reward step of level " +
                                            std::to_string(currentLevel) +
                                            ": the track has no positive step");
}

RewardService::StepAt RewardService::GetRewardData(std::int32_t currentLevel) {
    StepAt found = FindStep(*rewardBalance_, currentLevel, lastRewardAcieved_);
    // The count first: views that follow the kind read the count of the new step with it.
    displayRewardCount_.SetValue(found.step->BoostersCount);
    displayRewardIcon_.SetValue(found.step);
    displayRewardType_.SetValue(found.step->BoosterId());
    return found;
}

// With a first step of 3 levels, level 2 gives target 2 of 3 and display 1; level 3 gives 3 of 3,
// display 2 and a due popup. The display total is set before the display progress, so a view that
// reacts to the progress reads the total of the same step.
void RewardService::SetRegularDisplayLevel(std::int32_t currentLevel) {
    const StepAt found = GetRewardData(currentLevel);
    const auto progress = static_cast<std::int32_t>(currentLevel - found.start);
    const auto total = static_cast<std::int32_t>(found.end - found.start);
    targetProgressLevelForNextReward_.SetValue(progress);
    targetTotalLevelForNextReward_.SetValue(total);
    canShowRewardPopup_.SetValue(progress == total);
    displayTotalLevelForNextReward_.SetValue(total);
    displayProgressLevelForNextReward_.SetValue(std::max(progress - 1, 0));
}

void RewardService::SetForceDisplayLevel(std::int32_t currentLevel) {
    // Storing the level before the lookup is what moves the track on: FindStep no longer accepts a
    // step that ends at this level. After level 3 is taken, a next step of 5 shows as 0 of 5 with
    // no popup due.
    lastRewardAcieved_ = currentLevel;
    const StepAt found = GetRewardData(currentLevel);
    const auto progress = static_cast<std::int32_t>(currentLevel - found.start);
    const auto total = static_cast<std::int32_t>(found.end - found.start);
    targetProgressLevelForNextReward_.SetValue(progress);
    targetTotalLevelForNextReward_.SetValue(total);
    canShowRewardPopup_.SetValue(false);
    displayTotalLevelForNextReward_.SetValue(total);
    displayProgressLevelForNextReward_.SetValue(progress == total ? progress : 0);
}

void RewardService::UpdateDisplayLevel() {
    const auto& line = levelProgressProvider_->GetLevelData(level::LevelType::Regular);
    if (line != nullptr && line->CurrentLevel() == 1 && displayProgressLevelForNextReward_.Value() == 0 &&
        targetProgressLevelForNextReward_.Value() == 0) {
        targetProgressLevelForNextReward_.SetValue(1);
    }
    displayTotalLevelForNextReward_.SetValue(targetTotalLevelForNextReward_.Value());
    displayProgressLevelForNextReward_.SetValue(targetProgressLevelForNextReward_.Value());
}

void RewardService::Initialize() {
    rewardBalance_ = balance_->Get<RewardBalance>(RewardBalance::BALANCE_ID);
    if (rewardBalance_ == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to start the reward track: there is no 'RewardBalance'");
    }
    const auto& regular = (*levelProgressProvider_)[level::LevelType::Regular];
    // Subscribed without the initial value, because the current level is handled below, where a
    // due step and a taken one are treated differently. The balance must already be set, as the
    // callback looks steps up in it.
    subscription_ =
        regular.SubscribeWithoutInitial([this](const std::int32_t& level) { SetRegularDisplayLevel(level); });
    const std::int32_t current = regular.Value();
    // A first start counts the current level as paid, so lastPaid equals current and no step is
    // due for levels won before the variable existed.
    if (!progressVariables_->ContainsInt(LAST_PAID_LEVEL_KEY)) {
        progressVariables_->SetInt(LAST_PAID_LEVEL_KEY, current);
    }
    const std::int32_t lastPaid = progressVariables_->GetInt(LAST_PAID_LEVEL_KEY, current);
    if (lastPaid < current && FindStep(*rewardBalance_, current, lastPaid).end == current) {
        // The step ended with the last won level but its popup never showed: due, as after a win.
        lastRewardAcieved_ = lastPaid;
        SetRegularDisplayLevel(current);
        return;
    }
    SetForceDisplayLevel(current);
}

void RewardService::Dispose() {
    subscription_.Dispose();
    if (!disposeSource_.IsDisposed()) {
        disposeSource_.Cancel();
        disposeSource_.Dispose();
    }
}

engine::Task<> RewardService::ShowRewardPopup() {
    if (rewardBalance_ == nullptr || disposeSource_.IsDisposed()) {
        throw engine::InvalidOperationException(
            "Failed to show the reward popup: the reward track is not running");
    }
    return ShowRewardPopupCore(this, disposeSource_.Token());
}

engine::Task<> RewardService::ShowRewardPopupCore(RewardService* self, engine::CancellationToken token) {
    // Copied before anything changes, because SetForceDisplayLevel below replaces the display
    // values with the next step's while the popup's actions still need this one.
    const BoosterId type = self->displayRewardType_.Value();
    const std::int32_t count = self->displayRewardCount_.Value();
    self->boostersService_->AddBooster(type, count);
    self->progressVariables_->SetInt(LAST_PAID_LEVEL_KEY, self->CurrentLevel());

    RewardPopupData data;
    data.RewardId = type;
    data.RewardCount = count;
    data.HaveIcon = self->displayRewardIcon_.Value();
    // A count of 0 pays nothing more and just hides the popup.
    data.OnCollectButtonClicked = [self, type, token] { AddBoosters(self, type, 0, token).Forget(); };
    data.OnCollectDoubleButtonClicked = [self, type, count, token] {
        AddBoosters(self, type, count, token).Forget();
    };
    engine::Ref<RewardPopup> popup;
    std::exception_ptr failure;
    try {
        popup = co_await self->uiManager_->ShowPopupAsync<RewardPopup, RewardPopupData>(std::move(data));
    } catch (...) {
        // Kept and rethrown later, so that the track moves on before the caller sees the failure.
        failure = std::current_exception();
    }
    // Tested before self is used again: the service may have been destroyed during the wait, while
    // the token is held by the coroutine itself.
    if (token.IsCancellationRequested()) {
        co_return;
    }
    // The step is paid: it counts as taken even when its popup could not show.
    self->SetForceDisplayLevel(self->CurrentLevel());
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (popup) {
        co_await popup->WaitForClose();
    }
}

engine::Task<> RewardService::AddBoosters(RewardService* self, BoosterId boosterId, std::int32_t count,
                                          engine::CancellationToken token) {
    if (token.IsCancellationRequested()) {
        co_return;
    }
    if (count > 0) {
        self->boostersService_->AddBooster(boosterId, count);
    }
    co_await self->uiManager_->HidePopupAsync<RewardPopup>();
}

}  // namespace meta
