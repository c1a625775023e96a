/*
 * Shows the handler's timer as a fill ratio and turns a tap into a use paid by a video. `Start`
 * reads the lifetime and subscribes to the timer, and `OnTimerValue` computes the fill and starts
 * the shake. A tap passes the `isProcessing_` guard in `ActivatWhistle` and goes on in
 * `ProcessTap`, which holds its own shared pointers to the services and a `Ref` to the widget,
 * because the widget may be destroyed while the video plays.
 */
#include "meta/levelboosters/EventWhistleViewModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "meta/levelboosters/BoosterViewSupport.h"

namespace meta {

void EventWhistleViewModel::Construct(std::shared_ptr<EventWhistleBoosterHandler> boosterHandler,
                                      std::shared_ptr<ads::IAdvertisementService> advertisementService,
                                      std::shared_ptr<ui::IUIManager> uiManager,
                                      std::shared_ptr<engine::AudioManager> audio) {
    boosterHandler_ = std::move(boosterHandler);
    advertisementService_ = std::move(advertisementService);
    uIManager_ = std::move(uiManager);
    // Kept as a weak pointer, so the widget does not prolong the audio manager's life;
    // `PlayShowPopupSound` locks it for each sound.
    audio_ = audio;
}

void EventWhistleViewModel::Start() {
    ui::UIWidget::Start();
    if (boosterHandler_ == nullptr) {
        return;
    }
    // Must be read before the subscription, which delivers the current value at once:
    // `OnTimerValue` needs the lifetime for it.
    lifeTime_ = boosterHandler_->LifeTime();
    boosterHandler_->TimerValue().Subscribe([this](const float& value) { OnTimerValue(value); }).AddTo(*this);
}

void EventWhistleViewModel::OnTimerValue(float value) {
    const float remaining = lifeTime_ - value;
    const float dt = engine::Time::DeltaTime();
    // The timer moves in frame steps and seldom hits 1.2 exactly, so a window of one frame to each
    // side is tested. At 0.02 per frame it lies between 1.18 and 1.22, and 1.21 and 1.19 can both
    // start the shake.
    if (remaining < SHAKE_AT_REMAINING + dt && remaining > SHAKE_AT_REMAINING - dt) {
        if (ui::UIAnimation* shake = iconShakeAniamtion.Get()) {
            shake->Play();
        }
    }
    // With a lifetime of 10 and a value of 4, `left` is 0.6; a range of 0.2 to 0.8 then gives
    // 0.56. A lifetime of 0 gives the drained end instead of a division by zero.
    const float left = lifeTime_ > 0.0f ? std::clamp(remaining / lifeTime_, 0.0f, 1.0f) : 0.0f;
    ratio_.SetValue(fillAmountRange.x + left * (fillAmountRange.y - fillAmountRange.x));
}

void EventWhistleViewModel::ActivatWhistle() {
    if (isProcessing_ || boosterHandler_ == nullptr || advertisementService_ == nullptr) {
        return;
    }
    isProcessing_ = true;
    ProcessTap(engine::Ref<EventWhistleViewModel>(this), boosterHandler_, advertisementService_, uIManager_)
        .Forget();
}

engine::Task<> EventWhistleViewModel::ProcessTap(engine::Ref<EventWhistleViewModel> self,
                                                 std::shared_ptr<EventWhistleBoosterHandler> handler,
                                                 std::shared_ptr<ads::IAdvertisementService> ads,
                                                 std::shared_ptr<ui::IUIManager> uiManager) {
    std::exception_ptr failure;
    try {
        co_await self->Hide();
        const ads::RewardVideoResult result =
            co_await ads->ShowRewardedVideo(GAMEPLAY_HUD_PLACEMENT, REWARD_ID);
        if (result.IsSuccess) {
            // Awaited, so `isProcessing_` stays set until the whistle has run, not just until the
            // video ends.
            co_await handler->UseBooster(BoosterCost::Ads);
        } else {
            ShowVideoNotLoaded(*uiManager);
        }
    } catch (...) {
        // Kept for later so that the guard is cleared after a failure too, then rethrown.
        failure = std::current_exception();
    }
    if (EventWhistleViewModel* alive = self.Get()) {
        alive->isProcessing_ = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void EventWhistleViewModel::HideAfterLevelComplete() {
    Hide().Forget();
}

// Stays silent when no sound is authored or the audio manager is gone.
void EventWhistleViewModel::PlayShowPopupSound() {
    if (!showPopup.IsSet()) {
        return;
    }
    if (auto audio = audio_.lock()) {
        audio->PlaySoundAt(showPopup, GetTransform().Position());
    }
}

void EventWhistleViewModel::IconBackToOriginPostion() {
    if (engine::GameObject* icon = iconTransform.Get()) {
        icon->GetTransform().SetRotation(engine::Quaternion::Identity());
    }
}

void EventWhistleViewModel::GatherObservableProperties() {
    AddObservableProperty(RATIO, ratio_);
}

void EventWhistleViewModel::GatherBindableMethods() {
    AddBindableMethod(ACTIVAT_WHISTLE, [this] { ActivatWhistle(); });
}

}  // namespace meta
