// A booster button of the in-level HUD: shows the stock of its kind and the look that goes with it,
// and uses one on a tap: free while the level has infinite boosters, from the stock while there is
// one, otherwise paid by a rewarded video. The use is started, not awaited (its handler closes UI
// input while it runs); a tap that comes while the previous one is still being processed (during
// its video) is ignored.
//
// Keys: "boostersCount" (string), "viewState" (BoosterViewState), "OnBoosterClicked" (method).
#pragma once

#include <memory>
#include <string>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/levelboosters/BoosterViewState.h"
#include "ui/core/IUIManager.h"
#include "ui/core/UIWidget.h"

namespace meta {

class ClickableBoosterViewModel : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(ClickableBoosterViewModel)
public:
    static constexpr const char* BOOSTERS_COUNT = "boostersCount";
    static constexpr const char* VIEW_STATE = "viewState";
    static constexpr const char* ON_BOOSTER_CLICKED = "OnBoosterClicked";
    static constexpr const char* REWARD_ID = "magnifier";

    // Authored: the kind this button uses.
    meta::BoosterId boosterId = meta::BoosterId::Magnifier;

    ENGINE_INJECT_CONSTRUCT(ui::IUIManager, IBoostersService, ads::IAdvertisementService)
    void Construct(std::shared_ptr<ui::IUIManager> uiManager,
                   std::shared_ptr<IBoostersService> boostersService,
                   std::shared_ptr<ads::IAdvertisementService> adService);

    void OnBoosterClicked();

    const engine::IReadOnlyReactiveProperty<std::string>& BoostersCount() const { return boostersCount_; }
    const engine::IReadOnlyReactiveProperty<BoosterViewState>& ViewState() const { return viewState_; }
    bool IsProcessing() const { return isProcessing_; }

protected:
    void Start() override;
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    static engine::Task<> ProcessClickAsync(engine::Ref<ClickableBoosterViewModel> self);
    void PrecessRegularBooster(BoosterCost boosterCost);
    void ProcessFailedShowAd();

    engine::ReactiveProperty<std::string> boostersCount_;
    engine::ReactiveProperty<BoosterViewState> viewState_{BoosterViewState::Regular};
    std::shared_ptr<IBoostersService> boostersService_;
    std::shared_ptr<ads::IAdvertisementService> adService_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    bool isProcessing_ = false;
};

}  // namespace meta
