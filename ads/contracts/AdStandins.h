// The ad services the game scene uses, as stand-ins until advertising exists. Interstitials
// complete at once and there is no banner; the interstitial pacing of levels, the load-failure
// tracker and the ad-free time updater do nothing. Rewarded videos follow the "ads" section of the
// stand-in config ("standins/config.json" in the data folder), so a play tester or a test can have
// a revive or a booster paid by video:
//   { "ads": { "rewardedVideo": "ready", "videoSeconds": 1.5 } }
// "rewardedVideo" is "none" (the default: no video is ever ready), "ready" (a video is ready and
// ends with its reward after "videoSeconds" of scaled time, 1 by default) or "fails" (a video is
// ready but ends without its reward after the same wait). Every video and interstitial asked for
// is logged and recorded in "standins/ads.jsonl". The advertising subsystem completes these
// classes in place.
#pragma once

#include <string>

#include "ads/contracts/IAdvertisementService.h"
#include "ads/contracts/IFreeTimeService.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/Inject.h"
#include "engine/sdk/standin/StandinRecorder.h"
#include "framework/di/ComponentInstaller.h"

namespace ads {

class StandinAdvertisementService : public IAdvertisementService {
public:
    ENGINE_TYPE_NAME(StandinAdvertisementService)
    using Interfaces = engine::Interfaces<IAdvertisementService>;

    static constexpr const char* CONFIG_SECTION = "ads";
    static constexpr double DEFAULT_VIDEO_SECONDS = 1.0;
    enum class RewardedVideo { None, Ready, Fails };

    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
    bool CanShowRewardedVideo() const override;
    engine::Task<RewardVideoResult> ShowRewardedVideo(std::string placementId, std::string rewardId) override;
    engine::Task<> ShowInterstitialVideo(std::string placement) override;
    float GetBannerHeight() const override { return 0.0f; }

    // The rewarded video the config asks for; an unknown value is logged and taken as none.
    static RewardedVideo ConfiguredVideo();
    static double ConfiguredVideoSeconds();
    static engine::StandinRecorder& Recorder();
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

// Registers the stand-in ad service and free-time service in its scope, where the advertising installer will
// go.
class StandinAdvertisementInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(StandinAdvertisementInstaller)
public:
    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace ads
