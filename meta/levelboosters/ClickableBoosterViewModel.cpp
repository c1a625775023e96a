/*
 * Turns stock changes into two bound properties and a tap into one booster use. `Start` subscribes
 * to the stock, so `Construct` must have run before it. A tap passes `OnBoosterClicked`, which
 * sets the `isProcessing_` guard, and goes on in the coroutine `ProcessClickAsync`, which picks
 * the cost and clears the guard at its end.
 */
#include "meta/levelboosters/ClickableBoosterViewModel.h"

#include <exception>
#include <utility>

#include "meta/levelboosters/BoosterViewSupport.h"

namespace meta {

void ClickableBoosterViewModel::Construct(std::shared_ptr<ui::IUIManager> uiManager,
                                          std::shared_ptr<IBoostersService> boostersService,
                                          std::shared_ptr<ads::IAdvertisementService> adService) {
    uiManager_ = std::move(uiManager);
    boostersService_ = std::move(boostersService);
    adService_ = std::move(adService);
}

void ClickableBoosterViewModel::Start() {
    ui::UIWidget::Start();
    if (boostersService_ == nullptr) {
        return;
    }
    // The callback captures `this`, so the subscription is tied to the widget's lifetime. A count
    // of 0 gives the text "0" and `RunOut`; with infinity on, the text is still "0" but the look
    // is `Infinite`.
    ObserveStock(*boostersService_, boosterId, [this](std::int32_t count, bool infinite) {
        boostersCount_.SetValue(std::to_string(count));
        viewState_.SetValue(ViewStateFor(count, infinite));
    }).AddTo(*this);
}

void ClickableBoosterViewModel::OnBoosterClicked() {
    if (isProcessing_ || boostersService_ == nullptr) {
        return;
    }
    isProcessing_ = true;
    ProcessClickAsync(engine::Ref<ClickableBoosterViewModel>(this)).Forget();
}

// Static and given a `Ref`, because the button can be gone when the video ends; after the
// `co_await` its members are reached only through `self.Get()`.
engine::Task<> ClickableBoosterViewModel::ProcessClickAsync(engine::Ref<ClickableBoosterViewModel> self) {
    // The services outlive a button that is destroyed while its video plays.
    std::shared_ptr<IBoostersService> boosters = self->boostersService_;
    std::shared_ptr<ads::IAdvertisementService> ads = self->adService_;
    const meta::BoosterId id = self->boosterId;
    // Holds an exception until the guard has been cleared. Without this, one failed video would
    // leave the button ignoring later taps.
    std::exception_ptr failure;
    try {
        if (!boosters->CanUseBooster(id)) {
            // Nothing left to point out: no use, no video.
        } else if (boosters->IsBoostersInfinite().Value()) {
            self->PrecessRegularBooster(BoosterCost::Unlimited);
        } else if ((*boosters)[id].Value() >= 1) {
            self->PrecessRegularBooster(BoosterCost::Regular);
        } else {
            // Reached only with a stock below 1 and no infinity, so a successful video is passed
            // on as `BoosterCost::Ads` and not as a use from stock.
            const ads::RewardVideoResult result =
                co_await ads->ShowRewardedVideo(GAMEPLAY_HUD_PLACEMENT, REWARD_ID);
            if (ClickableBoosterViewModel* alive = self.Get()) {
                if (result.IsSuccess) {
                    alive->PrecessRegularBooster(BoosterCost::Ads);
                } else {
                    alive->ProcessFailedShowAd();
                }
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (ClickableBoosterViewModel* alive = self.Get()) {
        alive->isProcessing_ = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void ClickableBoosterViewModel::PrecessRegularBooster(BoosterCost boosterCost) {
    boostersService_->UseBooster(boosterId, boosterCost).Forget();
}

void ClickableBoosterViewModel::ProcessFailedShowAd() {
    ShowVideoNotLoaded(*uiManager_);
}

void ClickableBoosterViewModel::GatherObservableProperties() {
    AddObservableProperty(BOOSTERS_COUNT, boostersCount_);
    AddObservableProperty(VIEW_STATE, viewState_);
}

void ClickableBoosterViewModel::GatherBindableMethods() {
    AddBindableMethod(ON_BOOSTER_CLICKED, [this] { OnBoosterClicked(); });
}

}  // namespace meta
