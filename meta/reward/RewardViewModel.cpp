/*
 * Copies the reward service's observables into the widget's own properties and steers the slider
 * from them. Construct has to supply the service before Start or the first draw, since Subscribe
 * wires nothing without it. DrawCurrentValue asks the service to update its display level; changed
 * display values come back through the subscriptions and animate the slider, and the coroutine
 * then settles whether the slider is full. OnDestroy ends the subscriptions, whose callbacks hold
 * a raw `this`.
 */
#include "meta/reward/RewardViewModel.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"

namespace meta {

void RewardViewModel::Construct(std::shared_ptr<IRewardService> rewardService) {
    if (rewardService == nullptr) {
        throw engine::ArgumentNullException("rewardService");
    }
    rewardService_ = std::move(rewardService);
}

void RewardViewModel::Start() {
    Subscribe();
}

void RewardViewModel::Subscribe() {
    // Start and DrawCurrentValue both call this, in either order, so the flag stops a second set
    // of subscriptions. Without a service the flag stays false and a later call can still
    // subscribe.
    if (subscribed_ || rewardService_ == nullptr) {
        return;
    }
    subscribed_ = true;
    IRewardService& service = *rewardService_;
    subscriptions_.Add(service.DisplayRewardIcon().Subscribe(
        [this](const IRewardService::IconPointer& icon) { rewardIcon_.SetValue(icon); }));
    // Any count but 1 turns the regular state on: 3 gives true, and so does 0.
    subscriptions_.Add(service.DisplayRewardCount().Subscribe(
        [this](const std::int32_t& count) { regularStateActive_.SetValue(count != 1); }));
    subscriptions_.Add(service.DisplayTotalLevelForNextReward().Subscribe([this](const std::int32_t& total) {
        if (slider_) {
            slider_->SetMaxValue(static_cast<float>(total));
        }
    }));
    // The current value is skipped because the slider is placed below without animation.
    subscriptions_.Add(service.DisplayProgressLevelForNextReward().SubscribeWithoutInitial(
        [this](const std::int32_t& progress) {
            // This only clears the flag: 2 of 5 clears it, while 5 of 5 leaves it for the drawing
            // coroutine to set after its wait.
            if (progress != rewardService_->DisplayTotalLevelForNextReward().Value()) {
                rewardIsReceived_.SetValue(false);
            }
            if (slider_) {
                slider_->SetValue(static_cast<float>(progress));
                slider_->DrawWithText();
            }
        }));
    if (slider_) {
        slider_->SetValue(static_cast<float>(service.TargetProgressLevelForNextReward().Value()));
        slider_->DrawWithoutAnimationWithText();
    }
    rewardIsReceived_.SetValue(service.TargetProgressLevelForNextReward().Value() ==
                               service.TargetTotalLevelForNextReward().Value());
}

engine::Task<> RewardViewModel::DrawCurrentValue(bool isForce) {
    if (rewardService_ == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to draw the reward track: the slider was not injected");
    }
    // A draw before the first frame of the widget still starts from its first, unanimated value.
    Subscribe();
    return DrawCurrentValueCore(this, isForce, DestroyCancellationToken());
}

engine::Task<> RewardViewModel::DrawCurrentValueCore(RewardViewModel* self, bool isForce,
                                                     engine::CancellationToken token) {
    self->rewardService_->UpdateDisplayLevel();
    if (!isForce) {
        const double duration = self->slider_ ? self->slider_->Duration() : 0.0;
        co_await engine::Delay(duration, token);
    }
    // Read after the wait, so a display value that changed meanwhile is the one compared.
    const IRewardService& service = *self->rewardService_;
    self->rewardIsReceived_.SetValue(service.DisplayProgressLevelForNextReward().Value() ==
                                     service.DisplayTotalLevelForNextReward().Value());
}

void RewardViewModel::OnDestroy() {
    subscriptions_.Dispose();
    UIWidget::OnDestroy();
}

void RewardViewModel::GatherObservableProperties() {
    AddObservableProperty("rewardIsReceived", rewardIsReceived_);
    AddObservableProperty("regularStateActive", regularStateActive_);
    AddObservableProperty("RewardIcon", rewardIcon_);
}

}  // namespace meta
