// The outcome of a rewarded video: whether it was watched to its reward, and what the reward was.
#pragma once

#include <string>

namespace ads {

struct AdRewardInfo {
    std::string RewardId;
    double Value = 0;
    std::string Placement;
    double Revenue = 0;
};

struct RewardVideoResult {
    bool IsSuccess = false;
    AdRewardInfo RewardInfo;
};

}  // namespace ads
