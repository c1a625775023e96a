// The stand-in ad service's rewarded videos as its config sets them: none ready, a ready video that
// pays after its wait of scaled time, one that ends without its reward, and a value it does not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/contracts/AdStandins.h"
#include "engine/base/DataPaths.h"
#include "engine/base/File.h"
#include "engine/base/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/sdk/standin/StandinConfig.h"

namespace ads {
namespace {

// Runs the ad service against a data folder of its own and steps frames by hand, so waits are
// counted in frames and do not depend on real time.
class StandinAdvertisementServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = engine::DataPaths::PersistentDataPath() + "/standin-ads";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ + "/standins");
        // The path has to change before the reload, or the config would still be looked up in the
        // previous folder.
        engine::DataPaths::SetPersistentDataPath(folder_);
        engine::StandinConfig::Reload();
        // The recorder is reached through a static call and shared by the tests, so lines left by
        // an earlier one would upset the exact line count checked below.
        StandinAdvertisementService::Recorder().ClearForTests();
    }
    void TearDown() override {
        player_.Shutdown();
        // The time scale and the config are global; both are put back so that a frozen clock or an
        // overridden setting does not reach the next test.
        engine::Time::SetTimeScale(1.0f);
        engine::StandinConfig::Reload();
    }
    // Steps frames until the task ends; returns the frames it took, or -1 past `maxFrames`.
    int FramesUntilDone(const engine::Task<RewardVideoResult>& task, int maxFrames = 600) {
        // The task is checked before each step, so one that is already complete returns 0, and one
        // that ends on exactly frame `maxFrames` still counts.
        for (int frame = 0; frame <= maxFrames; ++frame) {
            if (task.IsCompleted()) {
                return frame;
            }
            player_.StepFrame(1.0 / 60.0);
        }
        return -1;
    }

    std::string folder_;
    engine::Player player_;
    StandinAdvertisementService ads_;
    engine::LogCapture log_;
};

TEST_F(StandinAdvertisementServiceTest, RewardedVideoFollowsTheConfig) {
    struct Case {
        const char* config;
        bool ready;
        bool success;
        int frames;  // until the result, at 60 frames a second
    };
    // Frames are seconds times 60: 0.5 gives 30 and 0.25 gives 15, and a ready video with no
    // length set takes 60, one second. A negative length ends almost at once instead of hanging or
    // failing.
    const Case cases[] = {
        {R"({})", false, false, 0},
        {R"({"ads": {"rewardedVideo": "none"}})", false, false, 0},
        {R"({"ads": {"rewardedVideo": "ready"}})", true, true, 60},
        {R"({"ads": {"rewardedVideo": "ready", "videoSeconds": 0.5}})", true, true, 30},
        {R"({"ads": {"rewardedVideo": "fails", "videoSeconds": 0.25}})", true, false, 15},
        {R"({"ads": {"rewardedVideo": "ready", "videoSeconds": -3}})", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        engine::StandinConfig::Override(nlohmann::json::parse(c.config));
        EXPECT_EQ(ads_.CanShowRewardedVideo(), c.ready);
        auto video = ads_.ShowRewardedVideo("health_left_popup", "lifes");
        const int frames = FramesUntilDone(video);
        // One frame of slack, because summed steps of 1/60 may land just before or just after the
        // wait's end.
        EXPECT_NEAR(frames, c.frames, 1);
        ASSERT_TRUE(video.IsCompleted());
        const RewardVideoResult result = video.GetResult();
        // Placement and reward id come back in every case, including when no video was ready and
        // the result is a failure.
        EXPECT_EQ(result.IsSuccess, c.success);
        EXPECT_EQ(result.RewardInfo.Placement, "health_left_popup");
        EXPECT_EQ(result.RewardInfo.RewardId, "lifes");
    }
    EXPECT_TRUE(log_.Messages(engine::LogType::Error).empty());
}

TEST_F(StandinAdvertisementServiceTest, VideoWaitsOnScaledTimeAndIsRecorded) {
    // The file is written after SetUp's reload and nothing reloads it here, so the test also
    // relies on the config being read on first use.
    engine::File::WriteAllText(folder_ + "/standins/config.json",
                               R"({"ads": {"rewardedVideo": "ready", "videoSeconds": 1}})");
    auto video = ads_.ShowRewardedVideo("time_out_popup", "lifes");
    engine::Time::SetTimeScale(0.0f);
    // 120 frames are two unscaled seconds, twice the video's length, yet at scale 0 the wait does
    // not move.
    EXPECT_EQ(FramesUntilDone(video, 120), -1);
    engine::Time::SetTimeScale(2.0f);
    // At scale 2 each frame counts for 1/30 second, so the full second takes 30 frames; the frozen
    // frames added nothing.
    EXPECT_NEAR(FramesUntilDone(video), 30, 1);
    EXPECT_TRUE(video.GetResult().IsSuccess);

    const auto& lines = StandinAdvertisementService::Recorder().Lines();
    ASSERT_EQ(lines.size(), 2u);
    // Both sides are parsed, so key order and spacing in the recorded line do not matter.
    EXPECT_EQ(
        nlohmann::json::parse(lines[0]),
        nlohmann::json::parse(
            R"({"call": "showRewardedVideo", "placement": "time_out_popup", "rewardId": "lifes", "video": "ready"})"));
    EXPECT_EQ(nlohmann::json::parse(lines[1]),
              nlohmann::json::parse(
                  R"({"call": "rewardedVideoEnded", "placement": "time_out_popup", "success": true})"));
    EXPECT_TRUE(std::filesystem::exists(StandinAdvertisementService::Recorder().FilePath()));
}

TEST_F(StandinAdvertisementServiceTest, UnknownVideoSettingIsLoggedAndMeansNone) {
    engine::StandinConfig::Override(nlohmann::json::parse(R"({"ads": {"rewardedVideo": "always"}})"));
    EXPECT_FALSE(ads_.CanShowRewardedVideo());
    EXPECT_TRUE(log_.Contains(engine::LogType::Error,
                              "Failed to read stand-in ad setting 'rewardedVideo': unknown value 'always'"));
    auto video = ads_.ShowRewardedVideo("health_left_popup", "lifes");
    // No frame is stepped: an unknown setting has to fail at once, without the video's wait.
    ASSERT_TRUE(video.IsCompleted());
    EXPECT_FALSE(video.GetResult().IsSuccess);
}

}  // namespace
}  // namespace ads
