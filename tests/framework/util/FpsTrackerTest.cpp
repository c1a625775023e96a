/*
 * Checks the minimum, maximum and running average that a tracker gathers from frame lengths.
 * Starting a tracker samples the current frame at once, so tests step a frame first. After that,
 * stepped frames add samples while the application has focus, until the tracker is stopped or
 * destroyed.
 */
#include "framework/util/FpsTracker.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/PlayerLoop.h"

using framework::FpsTracker;
using framework::FpsTrackingResult;

namespace {

// Frame lengths whose rates truncate to whole numbers without float noise.
constexpr double Rate60 = 1.0 / 60.5;
// The inverse is about 30.5, so a small float error either way still truncates to 30.
constexpr double Rate30 = 1.0 / 30.5;
constexpr double Rate20 = 1.0 / 20.5;

class FpsTrackerTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Application::Reset(); }
    engine::Player player;
};

// Each sample is averaged with the previous average, not with all samples: (60 + 30) / 2 is 45,
// then (45 + 60) / 2 is 52.5, cut to 52. The frame stepped after Stop must not count, so a second
// Stop gives the same result.
TEST_F(FpsTrackerTest, SamplesFoldIntoMinMaxAndAHalvingAverage) {
    player.StepFrame(Rate60);
    auto tracker = FpsTracker::Start();
    std::vector<int> averages{tracker->AvgFps()};
    player.StepFrame(Rate30);
    averages.push_back(tracker->AvgFps());
    player.StepFrame(Rate60);
    averages.push_back(tracker->AvgFps());

    EXPECT_EQ(averages, (std::vector<int>{60, 45, 52}));
    EXPECT_EQ(tracker->Stop(), (FpsTrackingResult{52, 30, 60}));
    player.StepFrame(Rate20);
    EXPECT_EQ(tracker->Stop(), (FpsTrackingResult{52, 30, 60}));
}

TEST_F(FpsTrackerTest, StopAndResetRightAfterStart) {
    player.StepFrame(Rate30);
    auto first = FpsTracker::Start();
    EXPECT_EQ(first->Stop(), (FpsTrackingResult{30, 30, 30}));

    auto second = FpsTracker::Start();
    second->Reset();
    // After a reset the minimum and maximum hold the opposite int limits, so that the first sample
    // replaces both.
    EXPECT_EQ(second->Stop(), (FpsTrackingResult{0, INT_MAX, INT_MIN}));
}

TEST_F(FpsTrackerTest, NoSamplesOutOfFocusAndTheEndOfTheFrameIsAwaitedAfterwards) {
    player.StepFrame(Rate60);
    auto tracker = FpsTracker::Start();
    engine::Application::RaiseFocus(false);
    // A sample taken in these frames would pull the minimum down to 20.
    for (int frame = 0; frame < 5; ++frame) {
        player.StepFrame(Rate20);
    }
    EXPECT_EQ(tracker->MinFps(), 60);
    EXPECT_EQ(tracker->AvgFps(), 60);

    int minAtLateUpdate = 0;
    // Reads the minimum during the frame in which focus is back. It is still 60 at late update and
    // 30 once the step is over, which places the sample at the end of the frame.
    engine::PlayerLoop::Add(engine::LoopPhase::LateUpdate, engine::LoopSlot::Components,
                            [&] { minAtLateUpdate = tracker->MinFps(); });
    engine::Application::RaiseFocus(true);
    player.StepFrame(Rate30);  // focus noticed at the update step, sampled at the end of this frame
    EXPECT_EQ(minAtLateUpdate, 60);
    EXPECT_EQ(tracker->MinFps(), 30);
    EXPECT_EQ(tracker->AvgFps(), 45);
    player.StepFrame(Rate60);
    EXPECT_EQ(tracker->AvgFps(), 52);
}

TEST_F(FpsTrackerTest, SlowAndZeroLengthFrames) {
    player.StepFrame(1.5);  // a frame longer than a second samples 0
    auto tracker = FpsTracker::Start();
    EXPECT_EQ(tracker->AvgFps(), 0);
    EXPECT_EQ(tracker->MinFps(), 0);
    player.StepFrame(0.0);  // no rate: skipped
    EXPECT_EQ(tracker->MaxFps(), 0);
    // An average of 0 counts as not yet set. Halving would give 15 where 30 is expected, while the
    // minimum keeps the real 0.
    player.StepFrame(Rate30);  // the average of 0 is replaced, not halved
    EXPECT_EQ(tracker->Stop(), (FpsTrackingResult{30, 0, 30}));
}

TEST_F(FpsTrackerTest, DestroyingARunningTrackerStopsIt) {
    player.StepFrame(Rate60);
    {
        auto tracker = FpsTracker::Start();
        player.StepFrame(Rate30);
    }
    // The tracker left scope without a Stop. Later frames and focus changes must not reach it, and
    // the empty handler list shows that its destructor unsubscribed.
    player.StepFrames(3, Rate20);
    engine::Application::RaiseFocus(false);
    engine::Application::RaiseFocus(true);
    EXPECT_FALSE(engine::Application::FocusChanged.HasHandlers());
}

}  // namespace
