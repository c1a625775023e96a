// The popup that tells the player what a completed reward-track step has paid. The boosters are
// paid before it opens; "AddBoosters" runs the collect action, "AddBoostersDouble" plays a
// rewarded video ("reward_popup", reward "{booster}:{count}") and, once it was watched, runs the
// double action and shows the doubled count. A video that fails changes nothing. One doubling per
// show: taps while the video plays, or after it paid, are ignored. The double button stays hidden
// (every show hides it); the method stays bound.
//
// Keys: "rewardIcon", "rewardCountActive", "rewardCountText", "isDoubleRewardButtonActive"
// (observables); "AddBoosters", "AddBoostersDouble" (methods).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/reward/RewardPopupData.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIPopup.h"

namespace meta {

class RewardPopup : public ui::UIPopupT<RewardPopupData>, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(RewardPopup)
public:
    static constexpr const char* PLACEMENT = "reward_popup";

    ENGINE_INJECT_CONSTRUCT(ads::IAdvertisementService)
    void Construct(std::shared_ptr<ads::IAdvertisementService> advertisementService);

    void Initialize(RewardPopupData data) override;
    void AddBoosters();
    void AddBoostersDouble();

    bool IsEndAnimationPlaying() const;
    // Completes on the first frame check that finds the end animation stopped.
    engine::Task<> WaitWhileAnimationIsNotEnded();

    const engine::ReactiveProperty<std::string>& RewardCountText() const { return rewardCountText_; }
    const engine::ReactiveProperty<bool>& IsDoubleRewardButtonActive() const {
        return isDoubleRewardButtonActive_;
    }
    const engine::ReactiveProperty<std::shared_ptr<const ui::IHaveIcon>>& RewardIcon() const {
        return rewardIcon_;
    }
    const std::string& RewardCode() const { return rewardCode_; }

    // Authoring.
    void SetPopupEndAnimation(ui::UIAnimation* animation) { popupEndAnimation_ = animation; }

    // "{name}:{count}" of a reward, "Bone:2" for two bones.
    static std::string CodeOf(BoosterId id, std::int32_t count);

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override;

private:
    static engine::Task<> PlayDouble(RewardPopup* self, std::uint64_t show, engine::CancellationToken token);

    engine::Ref<ui::UIAnimation> popupEndAnimation_;
    engine::ReactiveProperty<std::shared_ptr<const ui::IHaveIcon>> rewardIcon_;
    engine::ReactiveProperty<bool> rewardCountActive_{false};
    engine::ReactiveProperty<std::string> rewardCountText_;
    engine::ReactiveProperty<bool> isDoubleRewardButtonActive_{false};
    std::shared_ptr<ads::IAdvertisementService> advertisementService_;
    std::function<void()> onCollectButtonClicked_;
    std::function<void()> onCollectDoubleButtonClicked_;
    std::string rewardCode_;
    std::int32_t rewardCount_ = 0;
    // Counts the shows, so a video that ends after the next show pays nothing for it.
    std::uint64_t show_ = 0;
    bool doubleStarted_ = false;
};

}  // namespace meta
