/*
 * Turns the reward service's kind and count into the text and state that views bind to by key.
 * `Construct` must supply the service before `Start`, which subscribes once; destruction ends the
 * subscriptions.
 */
#include "meta/reward/AwardBoosterViewModel.h"

#include "engine/base/Exceptions.h"

namespace meta {

void AwardBoosterViewModel::Construct(std::shared_ptr<IRewardService> rewardService) {
    if (rewardService == nullptr) {
        throw engine::ArgumentNullException("rewardService");
    }
    rewardService_ = std::move(rewardService);
}

void AwardBoosterViewModel::Start() {
    if (subscribed_ || rewardService_ == nullptr) {
        return;
    }
    subscribed_ = true;
    subscriptions_.Add(rewardService_->DisplayRewardType().Subscribe([this](const BoosterId&) {
        // A count of 1 gives `Single`; any other count, such as 3 or 0, gives `Regular`.
        viewState_.SetValue(rewardService_->DisplayRewardCount().Value() != 1
                                ? AwardBoosterViewState::Regular
                                : AwardBoosterViewState::Single);
    }));
    subscriptions_.Add(rewardService_->DisplayRewardCount().Subscribe(
        [this](const std::int32_t& count) { boostersCount_.SetValue("x" + std::to_string(count)); }));
}

void AwardBoosterViewModel::OnDestroy() {
    // The callbacks capture `this`, so they are cut off before the base class tears down.
    subscriptions_.Dispose();
    UIWidget::OnDestroy();
}

void AwardBoosterViewModel::GatherObservableProperties() {
    AddObservableProperty("boostersCount", boostersCount_);
    AddObservableProperty("viewState", viewState_);
}

}  // namespace meta
