// The ad services the game scene uses, as stand-ins until advertising exists: no ad is ever
// ready, so rewarded videos fail at once, interstitials complete at once and there is no banner;
// the interstitial pacing of levels, the load-failure tracker and the ad-free time updater do
// nothing. The advertising subsystem completes these classes in place.
#pragma once

#include <string>

#include "ads/contracts/IAdvertisementService.h"
#include "ads/contracts/IFreeTimeService.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "framework/di/ComponentInstaller.h"

namespace ads {

class StandinAdvertisementService : public IAdvertisementService {
public:
    ENGINE_TYPE_NAME(StandinAdvertisementService)
    using Interfaces = engine::Interfaces<IAdvertisementService>;

    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
    bool CanShowRewardedVideo() const override { return false; }
    engine::Task<RewardVideoResult> ShowRewardedVideo(std::string placementId,
                                                      std::string rewardId) override {
        RewardVideoResult result;
        result.RewardInfo.Placement = std::move(placementId);
        result.RewardInfo.RewardId = std::move(rewardId);
        return engine::Task<RewardVideoResult>::FromResult(std::move(result));
    }
    engine::Task<> ShowInterstitialVideo(std::string placement) override {
        (void)placement;
        return engine::Task<>::CompletedTask();
    }
    float GetBannerHeight() const override { return 0.0f; }
};

// No ad-free window runs: the whistle offer is never held back.
class StandinFreeTimeService : public IFreeTimeService {
public:
    ENGINE_TYPE_NAME(StandinFreeTimeService)
    using Interfaces = engine::Interfaces<IFreeTimeService>;
    bool IsWhistleFreeTimeNow() const override { return false; }
};

// Shows an interstitial before a regular level when one is due; none ever is here.
class LevelInterstitialService {
public:
    ENGINE_TYPE_NAME(LevelInterstitialService)
    virtual ~LevelInterstitialService() = default;
    virtual engine::Task<> TryShowInterstitialIfReady() { return engine::Task<>::CompletedTask(); }
};

// Reports interstitials that failed to load for a level.
class ApplovinAdInterstitialLoadFailTracker : public engine::IStartable {
public:
    ENGINE_TYPE_NAME(ApplovinAdInterstitialLoadFailTracker)
    void Start() override {}
};

// Keeps the ad-free windows up to date.
class AdFreeTimeUpdater {
public:
    ENGINE_TYPE_NAME(AdFreeTimeUpdater)
    virtual ~AdFreeTimeUpdater() = default;
};

// Registers the stand-in ad service and free-time service in its scope, where the advertising installer will go.
class StandinAdvertisementInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(StandinAdvertisementInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace ads
