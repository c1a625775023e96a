/*
 * Steps a Player frame by frame and checks the time an Animator hands to the playing state's
 * callback. The callbacks write that time into one shared field, so a test plays a state, steps
 * frames and then reads the field. States and parameters are addressed by the hash of their name.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    Player player;
    Animator& animator = GameObject::Create("Animated").AddComponent<Animator>();
    // Lies outside the 0 to 1 range the tests expect, so a callback that did not run cannot pass
    // for a sample at 0.
    float sampled = -1.0f;
};

TEST_F(AnimatorTest, NameHashIsCrc32AsSignedInt) {
    EXPECT_EQ(Animator::StringToHash(""), 0);
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u));
    EXPECT_EQ(Animator::StringToHash("MotionTime"), Animator::StringToHash("MotionTime"));
}

TEST_F(AnimatorTest, StatePlaysThroughItsLengthWithScaledTime) {
    animator.AddState(
        "Grow", [this](float t) { sampled = t; }, 2.0f);
    animator.Play(Animator::StringToHash("Grow"));
    EXPECT_FLOAT_EQ(sampled, 0.0f);
    // Five frames of 0.2 s make 1 s of the 2 s length, hence 0.5. Ten more reach 3 s, past the
    // end, and the sample stays at 1.
    player.StepFrames(5, 0.2);
    EXPECT_NEAR(sampled, 0.5f, 1e-5f);
    player.StepFrames(10, 0.2);
    EXPECT_FLOAT_EQ(sampled, 1.0f);
}

TEST_F(AnimatorTest, MotionTimeStateFollowsItsParameterOnly) {
    animator.AddMotionTimeState(
        "Fill", [this](float t) { sampled = t; }, "MotionTime");
    int param = Animator::StringToHash("MotionTime");
    animator.Play(Animator::StringToHash("Fill"));
    player.StepFrames(3, 0.5);
    EXPECT_FLOAT_EQ(sampled, 0.0f);
    animator.SetFloat(param, 0.25f);
    player.StepFrame(0.5);
    EXPECT_FLOAT_EQ(sampled, 0.25f);
    EXPECT_FLOAT_EQ(animator.GetFloat(param), 0.25f);
}

TEST_F(AnimatorTest, UnknownStateAndParameterWarnAndChangeNothing) {
    LogCapture log;
    animator.AddState("Idle", [this](float t) { sampled = t; });
    animator.Play(Animator::StringToHash("Idle"));
    animator.Play(Animator::StringToHash("Missing"));
    animator.SetFloat(Animator::StringToHash("Missing"), 3.0f);
    EXPECT_EQ(animator.CurrentStateHash(), Animator::StringToHash("Idle"));
    EXPECT_EQ(log.Messages(LogType::Warning).size(), 2u);
}

}  // namespace
}  // namespace engine
