// The reward track of the game scope, worked out from the regular level index: the track is the
// steps of "RewardBalance" repeated without end, and a level that ends a step belongs to that step
// (complete, popup due) until the step has been paid at that very level, and to the next step
// afterwards. Whole passes through the list are skipped arithmetically, so the cost of a lookup
// does not grow with the level.
//
// On every change of the regular level the target values move and the display stays one level
// behind, for the lobby's slider to animate the level just won. The reward popup pays the step
// before it shows, then counts the step as taken and moves the track on.
//
// Where the track last paid is kept in the progress variable "RewardTrackLastPaidLevel" (created
// with the current level when absent). At start a step that ends at the current level and was not
// paid there is due, as after a win, so a reward earned before the game closed is still paid. The
// variable is written when the step is paid, before its popup shows.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/balance/IBalance.h"
#include "framework/variables/IProgressVariables.h"
#include "level/save/ILevelProgressProvider.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/reward/IRewardService.h"
#include "meta/reward/RewardBalance.h"
#include "ui/core/IUIManager.h"

namespace meta {

class RewardService final : public IRewardService, public engine::IInitializable, public engine::IDisposable {
    ENGINE_TYPE_NAME(RewardService)
public:
    static constexpr const char* LAST_PAID_LEVEL_KEY = "RewardTrackLastPaidLevel";

    using Inject = engine::Inject<level::ILevelProgressProvider, IBoostersService, ui::IUIManager,
                                  framework::IBalance, framework::IProgressVariables>;
    using Interfaces = engine::Interfaces<IRewardService, engine::IInitializable, engine::IDisposable>;

    RewardService(std::shared_ptr<level::ILevelProgressProvider> levelProgressProvider,
                  std::shared_ptr<IBoostersService> boostersService,
                  std::shared_ptr<ui::IUIManager> uiManager, std::shared_ptr<framework::IBalance> balance,
                  std::shared_ptr<framework::IProgressVariables> progressVariables);
    ~RewardService() override;

    const engine::IReadOnlyReactiveProperty<std::int32_t>& DisplayProgressLevelForNextReward()
        const override {
        return displayProgressLevelForNextReward_;
    }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& DisplayTotalLevelForNextReward() const override {
        return displayTotalLevelForNextReward_;
    }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& TargetProgressLevelForNextReward() const override {
        return targetProgressLevelForNextReward_;
    }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& TargetTotalLevelForNextReward() const override {
        return targetTotalLevelForNextReward_;
    }
    const engine::IReadOnlyReactiveProperty<BoosterId>& DisplayRewardType() const override {
        return displayRewardType_;
    }
    const engine::IReadOnlyReactiveProperty<IconPointer>& DisplayRewardIcon() const override {
        return displayRewardIcon_;
    }
    const engine::IReadOnlyReactiveProperty<std::int32_t>& DisplayRewardCount() const override {
        return displayRewardCount_;
    }
    const engine::IReadOnlyReactiveProperty<bool>& CanShowRewardPopup() const override {
        return canShowRewardPopup_;
    }

    // Throws InvalidOperationException without a "RewardBalance".
    void Initialize() override;
    void Dispose() override;
    engine::Task<> ShowRewardPopup() override;
    void UpdateDisplayLevel() override;

    // The step of `currentLevel` with the levels where it starts and ends.
    struct StepAt {
        std::shared_ptr<RewardData> step;
        std::int64_t start = 0;
        std::int64_t end = 0;
    };
    // The walk through the track for `currentLevel`, given the level where a step was last taken.
    static StepAt FindStep(const RewardBalance& balance, std::int32_t currentLevel,
                           std::int32_t lastRewardAchieved);

private:
    StepAt GetRewardData(std::int32_t currentLevel);
    void SetForceDisplayLevel(std::int32_t currentLevel);
    void SetRegularDisplayLevel(std::int32_t currentLevel);
    static engine::Task<> AddBoosters(RewardService* self, BoosterId boosterId, std::int32_t count,
                                      engine::CancellationToken token);
    static engine::Task<> ShowRewardPopupCore(RewardService* self, engine::CancellationToken token);
    std::int32_t CurrentLevel() const;

    engine::ReactiveProperty<std::int32_t> displayProgressLevelForNextReward_{0};
    engine::ReactiveProperty<std::int32_t> displayTotalLevelForNextReward_{0};
    engine::ReactiveProperty<std::int32_t> targetProgressLevelForNextReward_{0};
    engine::ReactiveProperty<std::int32_t> targetTotalLevelForNextReward_{0};
    engine::ReactiveProperty<BoosterId> displayRewardType_{BoosterId::Magnifier};
    engine::ReactiveProperty<IconPointer> displayRewardIcon_;
    engine::ReactiveProperty<std::int32_t> displayRewardCount_{0};
    engine::ReactiveProperty<bool> canShowRewardPopup_{false};

    std::shared_ptr<level::ILevelProgressProvider> levelProgressProvider_;
    std::shared_ptr<IBoostersService> boostersService_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    std::shared_ptr<framework::IBalance> balance_;
    std::shared_ptr<framework::IProgressVariables> progressVariables_;
    std::shared_ptr<RewardBalance> rewardBalance_;

    std::int32_t lastRewardAcieved_ = 0;
    engine::Disposable subscription_;
    engine::CancellationTokenSource disposeSource_;
};

}  // namespace meta
