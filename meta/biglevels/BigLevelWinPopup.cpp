/*
 * Fills the popup from its data and turns its two buttons into at most one callback per show.
 * Initialize clears the choice flags and raises the show number; the bound click methods test
 * those flags, and PlayDouble compares its own copy of the number once the video has ended. The
 * click methods start no fade themselves: the caller plays the two hide animations, and
 * WaitForHide polls the core one.
 */
#include "meta/biglevels/BigLevelWinPopup.h"

#include <cctype>

#include "engine/async/FrameWaits.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

namespace meta {

void BigLevelWinPopup::Construct(std::shared_ptr<ads::IAdvertisementService> advertisementService) {
    if (advertisementService == nullptr) {
        throw engine::ArgumentNullException("advertisementService");
    }
    advertisementService_ = std::move(advertisementService);
}

std::string BigLevelWinPopup::RewardCodeOf(BoosterId id, std::int32_t count) {
    std::string name = engine::EnumNames::ToString(id);
    for (char& c : name) {
        // tolower is undefined for negative values, so the character goes through unsigned char
        // first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name + ":" + std::to_string(count);
}

void BigLevelWinPopup::Initialize(BigLevelWinPopupData data) {
    // A video still pending from the last show now fails the comparison in PlayDouble, so it can't
    // clear this show's flag.
    ++show_;
    doubleStarted_ = false;
    choiceMade_ = false;
    config_ = std::move(data.Config);
    onDoubleCollectButtonClicked_ = std::move(data.OnDoubleCollectButtonClicked);
    onCollectButtonClicked_ = std::move(data.OnCollectButtonClicked);
    // Without a config the popup shows "0" and no icon. The plural flag is false for 0 and 1 and
    // true from 2 on.
    const std::int32_t count = config_ != nullptr ? config_->RewardCount() : 0;
    displayRewardIcon_.SetValue(config_ != nullptr ? config_->RewardData() : nullptr);
    rewardCountText_.SetValue(std::to_string(count));
    rewardCountPlural_.SetValue(count > 1);
    // A popup shown again starts whole: the last show's hide fades left body and reward clear.
    for (auto* animation : {hideCoreAnimation.Get(), hideRewardAnimation.Get()}) {
        if (animation != nullptr) {
            animation->ResetAnimation();
        }
    }
}

void BigLevelWinPopup::ClickReward() {
    if (choiceMade_) {
        return;
    }
    // Set before the callback runs, so a click made from inside it is already ignored. Collecting
    // while a video plays is allowed; PlayDouble then finds the choice made and stops.
    choiceMade_ = true;
    if (onCollectButtonClicked_) {
        onCollectButtonClicked_();
    }
}

void BigLevelWinPopup::ClickDoubleReward() {
    if (doubleStarted_ || choiceMade_ || advertisementService_ == nullptr) {
        return;
    }
    // Returns before a flag is set, so the player can still collect.
    if (config_ == nullptr || config_->RewardData() == nullptr) {
        engine::Log::Error("Failed to double the big-level reward: the level has no reward");
        return;
    }
    // Must come before the call: PlayDouble clears the flag, and with a result ready at once it
    // could do so before returning.
    doubleStarted_ = true;
    PlayDouble(this, show_, RewardCodeOf(config_->RewardData()->BoosterId(), config_->RewardCount()),
               DestroyCancellationToken())
        .Forget();
}

engine::Task<> BigLevelWinPopup::PlayDouble(BigLevelWinPopup* self, std::uint64_t show,
                                            std::string rewardCode, engine::CancellationToken token) {
    ads::RewardVideoResult result =
        co_await self->advertisementService_->ShowRewardedVideo(PLACEMENT, std::move(rewardCode));
    // The token is tested first because self may be gone after a destruction; the short circuit
    // then keeps show_ from being read.
    if (token.IsCancellationRequested() || show != self->show_) {
        co_return;
    }
    // Cleared for a failed video too, so the player can try again.
    self->doubleStarted_ = false;
    if (!result.IsSuccess || self->choiceMade_) {
        co_return;
    }
    self->choiceMade_ = true;
    // Widened before multiplying: 2,000,000,000 doubles to 4,000,000,000, which an int32 can't
    // hold.
    const std::int64_t doubled = static_cast<std::int64_t>(self->config_->RewardCount()) * 2;
    self->rewardCountText_.SetValue(std::to_string(doubled));
    self->rewardCountPlural_.SetValue(true);
    if (self->onDoubleCollectButtonClicked_) {
        self->onDoubleCollectButtonClicked_();
    }
}

engine::Task<> BigLevelWinPopup::PlayHideCoreAnimation() {
    // A popup without this animation gets a completed task, so callers can await it either way.
    if (auto* animation = hideCoreAnimation.Get()) {
        return animation->PlayAsync();
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> BigLevelWinPopup::PlayHideRewardAnimation() {
    if (auto* animation = hideRewardAnimation.Get()) {
        return animation->PlayAsync();
    }
    return engine::Task<>::CompletedTask();
}

bool BigLevelWinPopup::IsHiding() const {
    if (!IsActive()) {
        return true;
    }
    const auto* animation = hideCoreAnimation.Get();
    // With no core animation, only going inactive counts as hiding.
    return animation != nullptr && animation->IsPlaying();
}

engine::Task<> BigLevelWinPopup::WaitForHide() {
    // Passes a Ref instead of this, so the coroutine can notice that the popup was destroyed
    // between two frames.
    return WaitForHideCore(engine::Ref<BigLevelWinPopup>(this));
}

engine::Task<> BigLevelWinPopup::WaitForHideCore(engine::Ref<BigLevelWinPopup> self) {
    for (;;) {
        // Fetched again on each pass, since a pointer kept across the frame wait could dangle.
        BigLevelWinPopup* popup = self.Get();
        if (popup == nullptr || popup->IsDestroying() || popup->GetGameObject().IsDestroying() ||
            popup->IsHiding()) {
            co_return;
        }
        try {
            co_await engine::DelayFrame(1, popup->DestroyCancellationToken());
        } catch (const engine::OperationCanceledException&) {
            // Destroyed while waiting: that ends the wait too.
            co_return;
        }
    }
}

void BigLevelWinPopup::GatherObservableProperties() {
    AddObservableProperty("DisplayRewardIcon", displayRewardIcon_);
    AddObservableProperty("RewardCountText", rewardCountText_);
    AddObservableProperty("RewardCountPlural", rewardCountPlural_);
}

void BigLevelWinPopup::GatherBindableMethods() {
    AddBindableMethod("ClickDoubleReward", [this] { ClickDoubleReward(); });
    AddBindableMethod("ClickReward", [this] { ClickReward(); });
}

}  // namespace meta
