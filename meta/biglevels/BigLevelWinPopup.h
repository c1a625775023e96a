// The reward of a won big level: the booster's icon and the count ("booster" or "boosters" by the
// plural flag). The win state has paid the reward before the popup opens; the popup only reports
// the player's choice. "ClickReward" runs the collect action; "ClickDoubleReward" plays a rewarded
// video ("win_popup", reward "magnifier:3") and, once it was watched, shows the doubled count and
// runs the double action. A video that fails changes nothing and leaves both choices open.
// One choice per show: a double tap while the video plays, any tap after the double paid and a
// double after collecting are ignored, so one show never pays the double twice.
//
// Keys: "DisplayRewardIcon", "RewardCountText", "RewardCountPlural" (observables);
// "ClickDoubleReward", "ClickReward" (methods).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/biglevels/BigLevelWinPopupData.h"
#include "ui/animation/UIAnimation.h"
#include "ui/components/IHaveIcon.h"
#include "ui/core/UIPopup.h"

namespace meta {

class BigLevelWinPopup : public ui::UIPopupT<BigLevelWinPopupData>, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(BigLevelWinPopup)
public:
    static constexpr const char* PLACEMENT = "win_popup";

    ENGINE_INJECT_CONSTRUCT(ads::IAdvertisementService)
    void Construct(std::shared_ptr<ads::IAdvertisementService> advertisementService);

    void Initialize(BigLevelWinPopupData data) override;
    void ClickReward();
    void ClickDoubleReward();
    engine::Task<> PlayHideCoreAnimation();
    engine::Task<> PlayHideRewardAnimation();
    // Completes on the first check that finds the popup inactive, its hide-core animation playing
    // or the popup destroyed; checks at the call and then once per frame.
    engine::Task<> WaitForHide();

    const engine::ReactiveProperty<std::shared_ptr<const ui::IHaveIcon>>& DisplayRewardIcon() const {
        return displayRewardIcon_;
    }
    const engine::ReactiveProperty<std::string>& RewardCountText() const { return rewardCountText_; }
    const engine::ReactiveProperty<bool>& RewardCountPlural() const { return rewardCountPlural_; }
    const std::shared_ptr<level::BigLevelConfig>& Config() const { return config_; }

    // "magnifier:3": the booster's name in lower case and the count.
    static std::string RewardCodeOf(BoosterId id, std::int32_t count);

    // Authored.
    engine::Ref<ui::UIAnimation> hideCoreAnimation;
    engine::Ref<ui::UIAnimation> hideRewardAnimation;

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    static engine::Task<> PlayDouble(BigLevelWinPopup* self, std::uint64_t show, std::string rewardCode,
                                     engine::CancellationToken token);
    static engine::Task<> WaitForHideCore(engine::Ref<BigLevelWinPopup> self);
    bool IsHiding() const;

    engine::ReactiveProperty<std::shared_ptr<const ui::IHaveIcon>> displayRewardIcon_;
    engine::ReactiveProperty<std::string> rewardCountText_;
    engine::ReactiveProperty<bool> rewardCountPlural_{false};
    std::shared_ptr<ads::IAdvertisementService> advertisementService_;
    std::shared_ptr<level::BigLevelConfig> config_;
    std::function<void()> onDoubleCollectButtonClicked_;
    std::function<void()> onCollectButtonClicked_;
    // Counts the shows, so a video that ends after the next show pays nothing for it.
    std::uint64_t show_ = 0;
    bool doubleStarted_ = false;
    bool choiceMade_ = false;
};

}  // namespace meta
