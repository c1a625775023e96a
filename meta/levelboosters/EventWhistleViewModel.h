// The whistle offer on the HUD: a radial fill that drains from `fillAmountRange.y` to `.x` over
// the offer's lifetime, an icon that shakes as 1.2 seconds remain, and the tap that hides the offer
// and plays a rewarded video; a watched video buys the whistle, a failed one shows the
// "video_not_loaded" popup. The offer takes one tap: while its video plays or its whistle runs,
// further taps are ignored.
//
// Keys: "ratio" (float), "ActivatWhistle" (method). `HideAfterLevelComplete`,
// `PlayShowPopupSound` and `IconBackToOriginPostion` are for the view asset's animation events.
#pragma once

#include <memory>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioEvent.h"
#include "engine/audio/AudioManager.h"
#include "engine/base/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/levelboosters/EventWhistleBoosterHandler.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIWidget.h"

namespace meta {

class EventWhistleViewModel : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(EventWhistleViewModel)
public:
    static constexpr const char* RATIO = "ratio";
    static constexpr const char* ACTIVAT_WHISTLE = "ActivatWhistle";
    static constexpr const char* REWARD_ID = "whistle";
    static constexpr float SHAKE_AT_REMAINING = 1.2f;

    // Authored.
    engine::Ref<engine::GameObject> iconTransform;
    engine::Vector2 fillAmountRange{0.0f, 1.0f};
    engine::Ref<ui::UIAnimation> iconShakeAniamtion;
    engine::AudioEvent showPopup;

    ENGINE_INJECT_CONSTRUCT(EventWhistleBoosterHandler, ads::IAdvertisementService, ui::IUIManager,
                            engine::AudioManager)
    void Construct(std::shared_ptr<EventWhistleBoosterHandler> boosterHandler,
                   std::shared_ptr<ads::IAdvertisementService> advertisementService,
                   std::shared_ptr<ui::IUIManager> uiManager, std::shared_ptr<engine::AudioManager> audio);

    void ActivatWhistle();
    void HideAfterLevelComplete();
    void PlayShowPopupSound();
    void IconBackToOriginPostion();

    const engine::IReadOnlyReactiveProperty<float>& Ratio() const { return ratio_; }
    bool IsProcessing() const { return isProcessing_; }

protected:
    void Start() override;
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    static engine::Task<> ProcessTap(engine::Ref<EventWhistleViewModel> self,
                                     std::shared_ptr<EventWhistleBoosterHandler> handler,
                                     std::shared_ptr<ads::IAdvertisementService> ads,
                                     std::shared_ptr<ui::IUIManager> uiManager);
    void OnTimerValue(float value);

    engine::ReactiveProperty<float> ratio_{1.0f};
    std::shared_ptr<EventWhistleBoosterHandler> boosterHandler_;
    std::shared_ptr<ads::IAdvertisementService> advertisementService_;
    std::shared_ptr<ui::IUIManager> uIManager_;
    std::weak_ptr<engine::AudioManager> audio_;
    float lifeTime_ = 0.0f;
    bool isProcessing_ = false;
};

}  // namespace meta
