// The advertising service as the rest of the game uses it: initialization, rewarded videos,
// interstitials and the banner's height.
#pragma once

#include <string>

#include "ads/contracts/RewardVideoResult.h"
#include "engine/async/Task.h"
#include "engine/base/TypeName.h"

namespace ads {

class IAdvertisementService {
public:
    ENGINE_TYPE_NAME(IAdvertisementService)
    virtual ~IAdvertisementService() = default;
    virtual engine::Task<> Initialize() = 0;
    // Initialized, outside the rewarded-video ad-free window, and a rewarded ad is ready.
    virtual bool CanShowRewardedVideo() const = 0;
    // A video that cannot be shown completes with IsSuccess false.
    virtual engine::Task<RewardVideoResult> ShowRewardedVideo(std::string placementId,
                                                              std::string rewardId) = 0;
    // Completes when the interstitial has closed, or at once when none can be shown.
    virtual engine::Task<> ShowInterstitialVideo(std::string placement) = 0;
    // In screen pixels; 0 where there is no banner.
    virtual float GetBannerHeight() const = 0;
};

}  // namespace ads
