// The magnifier's attention cue on stepped frames with the default settings: the first and later
// delays, a find restarting the wait, a pinch keeping it back, the last find ending it, and a HUD
// built before any level.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/messaging/MessageBroker.h"
#include "level/model/LevelModel.h"
#include "meta/levelboosters/AttractAnimationWidget.h"
#include "tests/meta/boosters/BoosterTestSupport.h"
#include "tests/meta/levelboosters/LevelBoostersFixture.h"

namespace meta::testing {
namespace {

// Times the widget's cues against a hand-stepped clock, with a recorder in place of the animation.
// Make wires the widget to the broker and the model, StartLevel publishes the start and notes its
// time, and StepTo advances the frames. Recorded plays are then compared as seconds since the
// latest start, so StartLevel has to come before the times are read.
class AttentionTest : public ::testing::Test {
protected:
    void Make(bool withLevel = true) {
        if (withLevel) {
            StartModel();
        }
        auto& object = engine::GameObject::Create("Magnifier");
        cue = &object.AddComponent<CueRecorder>();
        widget = &object.AddComponent<AttractAnimationWidget>();
        widget->attractAnimation = cue;
        widget->Construct(broker, nullptr, model, std::make_shared<TestBalance>());
        // A zero-length frame lets the new components run once without using up any of the delay.
        player.StepFrame(0.0);
    }
    void StartModel() {
        auto config = std::make_shared<level::LevelConfig>();
        config->PetsToFind = 4;
        model->Initialize(FreshLine(), config);
    }
    void StartLevel() {
        start = engine::Time::TimeSinceStart();
        broker->Publish(StartLevelMsg(model->CurrentConfig(), model->CurrentData()));
    }
    // Steps 50 ms frames until `seconds` after the level start.
    void StepTo(double seconds) {
        // The small margin absorbs rounding in the summed 0.05 steps, which could otherwise cost
        // an extra frame. The cap of 4000 frames, 200 seconds, ends the loop if the clock stands
        // still.
        for (int i = 0; i < 4000 && engine::Time::TimeSinceStart() < start + seconds - 1e-6; ++i) {
            player.StepFrame(0.05);
        }
    }
    std::vector<double> CueTimes() const {
        std::vector<double> times;
        for (double t : cue->plays) {
            times.push_back(t - start);
        }
        return times;
    }

    engine::Player player;
    std::shared_ptr<engine::MessageBroker<StartLevelMsg>> broker =
        std::make_shared<engine::MessageBroker<StartLevelMsg>>(
            std::make_shared<engine::MessageBrokerOptions>());
    std::shared_ptr<level::LevelModel> model = std::make_shared<level::LevelModel>();
    CueRecorder* cue = nullptr;
    AttractAnimationWidget* widget = nullptr;
    double start = 0.0;
};

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A cue can only fall on a frame, so it may be one 50 ms step late; the tolerance is just
        // above that.
        EXPECT_NEAR(actual[i], expected[i], 0.051) << "cue " << i;
    }
}

TEST_F(AttentionTest, CuesAfterTheFirstDelayThenEveryOtherDelay) {
    Make();
    StartLevel();
    StepTo(55.0);
    // The first delay is 10 seconds and the later ones 20, so the next cue would come at 70.
    ExpectTimes(CueTimes(), {10.0, 30.0, 50.0});
}

TEST_F(AttentionTest, AFindRestartsTheWaitWithTheCurrentDelay) {
    Make();
    StartLevel();
    StepTo(5.0);
    model->CollectItem(0, 0.0f).Forget();
    StepTo(16.0);
    // The find at 5 restarts the 10 second wait, which moves the cue from 10 to 15.
    ExpectTimes(CueTimes(), {15.0});
    // After a cue the current delay is the other one.
    model->CollectItem(1, 0.0f).Forget();
    // The find at 16 restarts a 20 second wait, so the cue comes at 36 and not at 35, 20 seconds
    // after the last one.
    StepTo(16.0 + 21.0);
    ExpectTimes(CueTimes(), {15.0, 36.0});
    // A level start goes back to the first delay.
    StartLevel();
    StepTo(10.5);
    ASSERT_EQ(cue->plays.size(), 3u);
    // Only the third time is checked, as the two earlier plays now lie before the new start.
    EXPECT_NEAR(CueTimes()[2], 10.0, 0.051);
}

TEST_F(AttentionTest, APinchHoldsTheCueUntilTheQuietTimeHasPassed) {
    Make();
    StartLevel();
    StepTo(8.0);
    engine::Input::Injected().TouchBegin(1, {100, 100});
    engine::Input::Injected().TouchBegin(2, {300, 300});
    StepTo(9.0);
    engine::Input::Injected().TouchEnd(1, {100, 100});
    engine::Input::Injected().TouchEnd(2, {300, 300});
    StepTo(10.5);
    // The cue was due at 10, but the pinch lasted until about 9 and 2 quiet seconds must follow
    // it.
    EXPECT_TRUE(cue->plays.empty());
    StepTo(12.0);
    ASSERT_EQ(cue->plays.size(), 1u);
    // The first frame after 2 quiet seconds from the last two-finger frame (about 9).
    EXPECT_GT(CueTimes()[0], 11.0);
    EXPECT_LT(CueTimes()[0], 11.11);
}

TEST_F(AttentionTest, NoCueOnceEveryPetIsFound) {
    Make();
    StartLevel();
    // The four ids match PetsToFind in StartModel, so the last find completes the level.
    for (std::int32_t id = 0; id < 4; ++id) {
        model->CollectItem(id, 0.0f).Forget();
    }
    StepTo(60.0);
    EXPECT_TRUE(cue->plays.empty());
    EXPECT_FALSE(widget->IsTimerRunning());
}

TEST_F(AttentionTest, AHudBuiltBeforeTheFirstLevelWaitsForIt) {
    Make(false);
    EXPECT_FALSE(widget->IsTimerRunning());
    StepTo(30.0);
    EXPECT_TRUE(cue->plays.empty());
    // The model must be filled first, because StartLevel publishes its current config and data.
    StartModel();
    StartLevel();
    EXPECT_TRUE(widget->IsTimerRunning());
    StepTo(10.5);
    ExpectTimes(CueTimes(), {10.0});
}

}  // namespace
}  // namespace meta::testing
