/*
 * Shows a paid reward and offers to double it for a watched video, leaving paying and closing to
 * the callbacks passed in. Initialize stores those callbacks and resets the state for each show;
 * the bound methods then run them, the double one only after PlayDouble has awaited the
 * advertisement service. Since the popup can be shown again or destroyed during that wait, show_
 * and the destroy token decide whether the result still counts.
 */
#include "meta/reward/RewardPopup.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Exceptions.h"

namespace meta {

void RewardPopup::Construct(std::shared_ptr<ads::IAdvertisementService> advertisementService) {
    if (advertisementService == nullptr) {
        throw engine::ArgumentNullException("advertisementService");
    }
    advertisementService_ = std::move(advertisementService);
}

std::string RewardPopup::CodeOf(BoosterId id, std::int32_t count) {
    return engine::EnumNames::ToString(id) + ":" + std::to_string(count);
}

void RewardPopup::Initialize(RewardPopupData data) {
    ++show_;
    doubleStarted_ = false;
    onCollectButtonClicked_ = std::move(data.OnCollectButtonClicked);
    onCollectDoubleButtonClicked_ = std::move(data.OnCollectDoubleButtonClicked);
    rewardIcon_.SetValue(data.HaveIcon);
    rewardCountActive_.SetValue(true);
    rewardCountText_.SetValue(std::to_string(data.RewardCount));
    rewardCode_ = CodeOf(data.RewardId, data.RewardCount);
    rewardCount_ = data.RewardCount;
    isDoubleRewardButtonActive_.SetValue(false);
}

void RewardPopup::AddBoosters() {
    if (onCollectButtonClicked_) {
        onCollectButtonClicked_();
    }
}

void RewardPopup::AddBoostersDouble() {
    if (doubleStarted_ || advertisementService_ == nullptr) {
        return;
    }
    // Set before the video starts, so a second tap during it returns above.
    doubleStarted_ = true;
    PlayDouble(this, show_, DestroyCancellationToken()).Forget();
}

engine::Task<> RewardPopup::PlayDouble(RewardPopup* self, std::uint64_t show,
                                       engine::CancellationToken token) {
    ads::RewardVideoResult result =
        co_await self->advertisementService_->ShowRewardedVideo(PLACEMENT, self->rewardCode_);
    // The token is tested first because it is the coroutine's own copy, while self may already be
    // gone once it is cancelled. A stale result also leaves doubleStarted_ alone, as the flag now
    // belongs to the newer show.
    if (token.IsCancellationRequested() || show != self->show_) {
        co_return;
    }
    if (!result.IsSuccess) {
        // Nothing was paid: the player may try again.
        self->doubleStarted_ = false;
        co_return;
    }
    if (self->onCollectDoubleButtonClicked_) {
        self->onCollectDoubleButtonClicked_();
    }
    // Widened before doubling, since a count above 1073741823 would overflow 32 bits; a count of 2
    // shows as "x4".
    self->rewardCountText_.SetValue("x" + std::to_string(static_cast<std::int64_t>(self->rewardCount_) * 2));
}

bool RewardPopup::IsEndAnimationPlaying() const {
    return popupEndAnimation_ && popupEndAnimation_->IsPlaying();
}

// With no end animation set, the predicate is false and there is nothing to wait for.
engine::Task<> RewardPopup::WaitWhileAnimationIsNotEnded() {
    return engine::WaitWhile([this] { return IsEndAnimationPlaying(); }, DestroyCancellationToken());
}

void RewardPopup::GatherObservableProperties() {
    AddObservableProperty("rewardIcon", rewardIcon_);
    AddObservableProperty("rewardCountActive", rewardCountActive_);
    AddObservableProperty("rewardCountText", rewardCountText_);
    AddObservableProperty("isDoubleRewardButtonActive", isDoubleRewardButtonActive_);
}

void RewardPopup::GatherBindableMethods() {
    AddBindableMethod("AddBoosters", [this] { AddBoosters(); });
    AddBindableMethod("AddBoostersDouble", [this] { AddBoostersDouble(); });
}

}  // namespace meta
