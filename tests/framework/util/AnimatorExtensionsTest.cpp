/*
 * Plays an animator state by driving its motion-time parameter from 0 to 1 and checks how the
 * returned task ends. The player steps frames by hand at a fixed length, so progress depends on
 * the frames stepped and the time scale, not on the real clock. Finishing, cancelling and
 * destroying the animator all end in a successful task.
 */
#include "framework/util/AnimatorExtensions.h"

#include <gtest/gtest.h>

#include "engine/async/TaskScheduler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

using engine::Animator;
using framework::AnimatorExtensions;

namespace {

class AnimatorExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TaskScheduler::Install();
        animator.AddMotionTimeState("Fill", nullptr, "MotionTime");
    }
    void TearDown() override { engine::TaskScheduler::Reset(); }

    float MotionTime() const { return animator.GetFloat(AnimatorExtensions::MotionTimeHash()); }

    static constexpr double Frame = 1.0 / 60.0;
    engine::Player player;
    // Declared after player, so the player exists before the object is created.
    Animator& animator = engine::GameObject::Create("Panel").AddComponent<Animator>();
    int fill = Animator::StringToHash("Fill");
};

TEST_F(AnimatorExtensionsTest, ReachesOneAfterTheDurationOfScaledTime) {
    auto task = AnimatorExtensions::PlayStateAsync(animator, fill, 1.0f);
    EXPECT_EQ(animator.CurrentStateHash(), fill);
    EXPECT_FLOAT_EQ(MotionTime(), 0.0f);
    player.StepFrames(30, Frame);
    EXPECT_NEAR(MotionTime(), 0.5f, 0.02f);
    int frames = 30;
    // The limit of 70 keeps a play that does not finish from looping forever. One second at 1/60 s
    // a frame needs about 60 frames, give or take one for rounding.
    while (!task.IsCompleted() && frames < 70) {
        player.StepFrame(Frame);
        ++frames;
    }
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_FLOAT_EQ(MotionTime(), 1.0f);
}

TEST_F(AnimatorExtensionsTest, CancelledHalfWayCompletesQuietlyAndKeepsTheValue) {
    engine::CancellationTokenSource cts;
    auto task = AnimatorExtensions::PlayStateAsync(animator, fill, 1.0f, cts.Token());
    player.StepFrames(30, Frame);
    cts.Cancel();
    // Extra frames after the cancel show that the value stays where it stopped.
    player.StepFrames(5, Frame);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_NEAR(MotionTime(), 0.5f, 0.02f);
}

TEST_F(AnimatorExtensionsTest, TimeScaleZeroHoldsProgressAndZeroDurationJumpsToOne) {
    auto task = AnimatorExtensions::PlayStateAsync(animator, fill, 1.0f);
    player.StepFrames(6, Frame);
    float before = MotionTime();
    engine::Time::SetTimeScale(0.0f);
    player.StepFrames(20, Frame);
    EXPECT_FLOAT_EQ(MotionTime(), before);
    engine::Time::SetTimeScale(1.0f);

    // Completes inside the call, with no frame stepped.
    auto instant = AnimatorExtensions::PlayStateAsync(animator, fill, 0.0f);
    EXPECT_TRUE(instant.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(MotionTime(), 1.0f);
}

TEST_F(AnimatorExtensionsTest, DestroyingTheAnimatorEndsAPlayWithoutAToken) {
    auto task = AnimatorExtensions::PlayStateAsync(animator, fill, 1.0f);
    player.StepFrames(3, Frame);
    engine::Object::DestroyImmediate(animator.GetGameObject());
    player.StepFrames(2, Frame);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

}  // namespace
