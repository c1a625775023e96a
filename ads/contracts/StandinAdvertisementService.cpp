/*
 * Plays out rewarded videos as a timed wait whose outcome comes from the config. ShowRewardedVideo
 * reads the mode, records the request and either answers at once or hands over to PlayVideo, which
 * waits, records the end and builds the result. The config section is asked for again on each
 * call, and both stages write to the one shared recorder.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "ads/contracts/AdStandins.h"
#include "engine/async/FrameWaits.h"
#include "engine/base/Log.h"
#include "engine/sdk/standin/StandinConfig.h"

namespace ads {
namespace {

// The one spelling of each mode, used both to match the config text and to fill the record. A new
// mode needs a case here and a place in the list ConfiguredVideo loops over.
const char* ModeName(StandinAdvertisementService::RewardedVideo mode) {
    switch (mode) {
        case StandinAdvertisementService::RewardedVideo::Ready:
            return "ready";
        case StandinAdvertisementService::RewardedVideo::Fails:
            return "fails";
        case StandinAdvertisementService::RewardedVideo::None:
            break;
    }
    return "none";
}

// The reward value is 1 with success and 0 without; Revenue keeps its default of 0.
RewardVideoResult Result(std::string placementId, std::string rewardId, bool success) {
    RewardVideoResult result;
    result.IsSuccess = success;
    result.RewardInfo.Placement = std::move(placementId);
    result.RewardInfo.RewardId = std::move(rewardId);
    result.RewardInfo.Value = success ? 1.0 : 0.0;
    return result;
}

// The strings are taken by value because the coroutine still needs them after the wait, when the
// caller's own may be gone.
engine::Task<RewardVideoResult> PlayVideo(std::string placementId, std::string rewardId, bool success,
                                          double seconds) {
    co_await engine::Delay(seconds, engine::DelayType::Scaled);
    StandinAdvertisementService::Recorder().Record("rewardedVideoEnded",
                                                   {{"placement", placementId}, {"success", success}});
    engine::Log::Info(fmt::format("[Ads] Stand-in rewarded video '{}' ended {}", placementId,
                                  success ? "with its reward" : "without a reward"));
    // The strings are moved only here, since the record and the log line above still read the
    // placement.
    co_return Result(std::move(placementId), std::move(rewardId), success);
}

}  // namespace

StandinAdvertisementService::RewardedVideo StandinAdvertisementService::ConfiguredVideo() {
    // Held in a local so that the iterator found below stays valid while it is read.
    const nlohmann::json section = engine::StandinConfig::Section(CONFIG_SECTION);
    const auto found = section.find("rewardedVideo");
    if (found == section.end()) {
        return RewardedVideo::None;
    }
    // A value that is not a string is turned into its JSON text: true becomes "true", matches no
    // mode, is logged and gives None.
    const std::string name = found->is_string() ? found->get<std::string>() : found->dump();
    for (RewardedVideo mode : {RewardedVideo::None, RewardedVideo::Ready, RewardedVideo::Fails}) {
        if (name == ModeName(mode)) {
            return mode;
        }
    }
    engine::Log::Error(
        fmt::format("Failed to read stand-in ad setting 'rewardedVideo': unknown value '{}'", name));
    return RewardedVideo::None;
}

double StandinAdvertisementService::ConfiguredVideoSeconds() {
    const nlohmann::json section = engine::StandinConfig::Section(CONFIG_SECTION);
    const auto found = section.find("videoSeconds");
    // A missing, non-numeric or non-finite length gives the default of 1 second.
    if (found == section.end() || !found->is_number() || !std::isfinite(found->get<double>())) {
        return DEFAULT_VIDEO_SECONDS;
    }
    // Negative lengths become 0: -2 gives 0, while 1.5 stays 1.5.
    return std::max(0.0, found->get<double>());
}

engine::StandinRecorder& StandinAdvertisementService::Recorder() {
    // Created on first use and shared by the service and PlayVideo.
    static engine::StandinRecorder recorder("ads");
    return recorder;
}

bool StandinAdvertisementService::CanShowRewardedVideo() const {
    return ConfiguredVideo() != RewardedVideo::None;
}

engine::Task<RewardVideoResult> StandinAdvertisementService::ShowRewardedVideo(std::string placementId,
                                                                               std::string rewardId) {
    // Read once, so the record, the branch and the outcome of this request agree.
    const RewardedVideo mode = ConfiguredVideo();
    Recorder().Record("showRewardedVideo",
                      {{"placement", placementId}, {"rewardId", rewardId}, {"video", ModeName(mode)}});
    if (mode == RewardedVideo::None) {
        engine::Log::Info(fmt::format("[Ads] Stand-in rewarded video '{}': none is ready", placementId));
        return engine::Task<RewardVideoResult>::FromResult(
            Result(std::move(placementId), std::move(rewardId), false));
    }
    const double seconds = ConfiguredVideoSeconds();
    engine::Log::Info(
        fmt::format("[Ads] Stand-in rewarded video '{}' playing for {} s", placementId, seconds));
    // Only Ready passes success as true; Fails waits just as long and ends without the reward.
    return PlayVideo(std::move(placementId), std::move(rewardId), mode == RewardedVideo::Ready, seconds);
}

engine::Task<> StandinAdvertisementService::ShowInterstitialVideo(std::string placement) {
    Recorder().Record("showInterstitialVideo", {{"placement", placement}, {"shown", false}});
    return engine::Task<>::CompletedTask();
}

}  // namespace ads
