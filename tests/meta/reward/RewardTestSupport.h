// What the reward and collection tests (and benchmarks) share: rewarded videos answered by the
// test, reward tracks made in code (checked as a load would), and the player's save side without
// files: a record in a progress manager's cache with its real level save unit, progress variables
// and booster stock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/contracts/IAdvertisementService.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Log.h"
#include "framework/save/ProgressManager.h"
#include "framework/variables/DefaultProgressVariablesLoader.h"
#include "framework/variables/InMemoryProgressVariableAssets.h"
#include "framework/variables/ProgressVariables.h"
#include "level/save/LevelSaveLoad.h"
#include "meta/boosters/BoostersService.h"
#include "meta/records/BoosterData.h"
#include "meta/reward/RewardBalance.h"
#include "tests/meta/boosters/BoosterTestSupport.h"

namespace meta::testing {

// Rewarded videos that end when the test says so.
class TestAds final : public ads::IAdvertisementService {
public:
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
    bool CanShowRewardedVideo() const override { return true; }
    engine::Task<ads::RewardVideoResult> ShowRewardedVideo(std::string placementId,
                                                           std::string rewardId) override {
        requests.push_back(placementId + " " + rewardId);
        video = engine::TaskCompletionSource<ads::RewardVideoResult>();
        return video.Task();
    }
    engine::Task<> ShowInterstitialVideo(std::string) override { return engine::Task<>::CompletedTask(); }
    float GetBannerHeight() const override { return 0.0f; }
    void Finish(bool watched) {
        ads::RewardVideoResult result;
        result.IsSuccess = watched;
        video.TrySetResult(result);
    }

    std::vector<std::string> requests;
    engine::TaskCompletionSource<ads::RewardVideoResult> video;
};

inline std::shared_ptr<BoosterData> Booster(BoosterId id) {
    auto data = std::make_shared<BoosterData>();
    data->boosterId = id;
    return data;
}

// A track of (levels, booster, count) steps, checked as a load would.
struct Step {
    std::int32_t levels;
    BoosterId booster;
    std::int32_t count;
};
inline std::shared_ptr<RewardBalance> Track(const std::vector<Step>& steps) {
    auto track = std::make_shared<RewardBalance>();
    track->SetName(RewardBalance::BALANCE_ID);
    for (const Step& step : steps) {
        track->Rewards.push_back(
            std::make_shared<RewardData>(step.levels, Booster(step.booster), step.count));
    }
    track->OnAfterLoad();
    return track;
}
// The shipped example: 3 levels for 2 bones, then 5 for 1 magnifier.
inline std::shared_ptr<RewardBalance> TwoStepTrack() {
    return Track({{3, BoosterId::Bone, 2}, {5, BoosterId::Magnifier, 1}});
}

// The player's save side without files: a record in the progress manager's cache, its level
// save unit and the progress variables.
struct PlayerSide {
    PlayerSide() {
        {
            engine::LogCapture quiet;  // no variable assets: the defaults' load warns
            defaults->Initialize();
        }
        progress->AddToCache(record, "PlayerProgress");
        levels = std::make_shared<level::LevelSaveLoad>(progress);
        variables = std::make_shared<framework::ProgressVariables>(progress, defaults);
        boosters->Initialize({});
    }
    ~PlayerSide() {
        variables->Dispose();
        levels->Dispose();
    }
    void SetLevel(std::int32_t value) { record->RegularLevelProgressData->SetCurrentLevel(value); }

    std::shared_ptr<framework::ProgressManager> progress = std::make_shared<framework::ProgressManager>();
    std::shared_ptr<app::PlayerProgressData> record = std::make_shared<app::PlayerProgressData>();
    std::shared_ptr<framework::DefaultProgressVariablesLoader> defaults =
        std::make_shared<framework::DefaultProgressVariablesLoader>(
            std::make_shared<framework::InMemoryProgressVariableAssets>());
    std::shared_ptr<level::LevelSaveLoad> levels;
    std::shared_ptr<framework::ProgressVariables> variables;
    std::shared_ptr<BoostersService> boosters =
        std::make_shared<BoostersService>(std::vector<std::shared_ptr<IBoosterHandler>>{});
    std::shared_ptr<TestBalance> balance = std::make_shared<TestBalance>();
};

}  // namespace meta::testing
