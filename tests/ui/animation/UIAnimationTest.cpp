// The animation base on stepped frames: the order of a play, the one-frame wait after the reset,
// plays ended by destruction (quietly, with the caller's task completing normally), by disabling
// (a tween play then completes), by failure and by cancellation, and the speed booster.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/support/TestAnimations.h"
#include "ui/animation/AnimationSpeedBooster.h"
#include "ui/animation/FadeAnimation.h"
#include "ui/animation/jump/JumpAnimation.h"

namespace ui {
namespace {

using test::TestFadeAnimation;
using Log = std::vector<std::string>;

// Builds a holder with a child panel that carries the canvas group and the animation under test.
// The animation and the listeners added here write to one shared log, so a test can compare the
// order of internal steps and callbacks as a single list. SetUp can be called repeatedly, which
// the destruction test uses to get a fresh tree for each case.
class UIAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        holder_ = &engine::GameObject::Create("Holder");
        // The raw pointers dangle once their objects are destroyed. The handle is what the
        // destruction test goes through to reach the previous holder, which a case may already
        // have destroyed.
        holderHandle_ = holder_;
        panel_ = &engine::GameObject::Create("Panel", holder_);
        group_ = &panel_->AddComponent<engine::CanvasGroup>();
        animation_ = &panel_->AddComponent<TestFadeAnimation>();
        animation_->log = &log_;
        animation_->OnStartedEvent().AddListener([this] { log_.push_back("onStarted"); });
        animation_->OnCompleted().Subscribe([this] {
            // Records the flag as it is during the callback. The logs expect 1, so the animation
            // still counts as playing while OnCompleted runs and is cleared only afterwards.
            log_.push_back(std::string("OnCompleted playing=") + (animation_->IsPlaying() ? "1" : "0"));
        });
        animation_->OnCompletedEvent().AddListener([this] { log_.push_back("onCompleted"); });
    }
    void TearDown() override { engine::TweenManager::Reset(); }

    // Steps until the task completes, at most `frames` frames.
    void RunUntilDone(const engine::Task<>& task, int frames = 120) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            player_.StepFrame();
        }
        // Ends this helper only; the test that called it continues with its own checks.
        ASSERT_TRUE(task.IsCompleted());
    }

    Log log_;  // outlives the player, whose shutdown destroys the objects that write to it
    engine::Player player_;
    engine::GameObject* holder_ = nullptr;
    engine::Ref<engine::GameObject> holderHandle_;
    engine::GameObject* panel_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    TestFadeAnimation* animation_ = nullptr;
};

TEST_F(UIAnimationTest, APlayResetsSpeedsUpWaitsAFrameThenRunsAndCompletes) {
    animation_->ActivateSpeedUpAnimation(3.0f);
    // Any value other than 0 will do: the alpha of 0 read after PlayAsync then has to come from
    // the reset.
    group_->SetAlpha(0.7f);
    engine::Task<> task = animation_->PlayAsync();
    // The reset and the speed-up happen inside the PlayAsync call itself, in that order, before
    // any frame is stepped.
    EXPECT_EQ(log_, (Log{"reset", "speed-up"}));
    EXPECT_TRUE(animation_->IsPlaying());
    EXPECT_EQ(group_->Alpha(), 0.0f);

    player_.StepFrame();  // the reset state is on screen for this frame
    EXPECT_EQ(log_, (Log{"reset", "speed-up", "onStarted", "play"}));

    RunUntilDone(task);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(log_, (Log{"reset", "speed-up", "onStarted", "play", "OnCompleted playing=1", "onCompleted"}));
    EXPECT_FALSE(animation_->IsPlaying());
    EXPECT_EQ(group_->Alpha(), 1.0f);
    // The multiplier outlasts the play that used it, so it has to be switched off explicitly
    // before the next one.
    EXPECT_EQ(animation_->SpeedMultiplier(), 3.0f);

    // Without the reset flag and the speed-up a play starts from where the values are.
    log_.clear();
    animation_->DeactivateSpeedUpAnimation();
    animation_->SetResetOnStartPlaying(false);
    animation_->to = 0.5f;
    task = animation_->PlayAsync();
    // With neither reset nor speed-up there is nothing to log before the first frame. The started
    // callback still comes only after the wait.
    EXPECT_TRUE(log_.empty());
    RunUntilDone(task);
    EXPECT_EQ(log_, (Log{"onStarted", "play", "OnCompleted playing=1", "onCompleted"}));
    // Alpha stood at 1 after the first play, so this one faded down from 1 to 0.5.
    EXPECT_EQ(group_->Alpha(), 0.5f);
}

// Destroying the animation's object, its parent or the component itself, at once or at the end
// of the frame, in the one-frame wait or during the tween: no callback, the task completes
// normally, and the animation is no longer marked playing when it is destroyed.
TEST_F(UIAnimationTest, DestructionEndsAPlayQuietly) {
    enum class Target { Object, Parent, Component };
    struct Case {
        const char* name;
        Target target;
        bool immediate;
        int framesBefore;  // 0: in the wait; 3: in the tween
        Log expected;
    };
    const std::vector<Case> cases = {
        {"object in the wait", Target::Object, true, 0, {"reset", "stop", "destroyed"}},
        {"parent in the wait", Target::Parent, true, 0, {"reset", "stop", "destroyed"}},
        {"component in the wait", Target::Component, true, 0, {"reset", "stop", "destroyed"}},
        {"object in the tween", Target::Object, true, 3, {"reset", "onStarted", "play", "stop", "destroyed"}},
        {"parent in the tween", Target::Parent, true, 3, {"reset", "onStarted", "play", "stop", "destroyed"}},
        {"component in the tween",
         Target::Component,
         true,
         3,
         {"reset", "onStarted", "play", "stop", "destroyed"}},
        {"object at the frame's end",
         Target::Object,
         false,
         3,
         {"reset", "onStarted", "play", "stop", "destroyed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls TearDown and SetUp once per test, so the loop calls them itself
        // to give each case a new tree and an empty tween manager.
        TearDown();
        engine::Object::DestroyImmediate(holderHandle_.Get());
        // Cleared after the old holder is destroyed, because an animation still living under it
        // logs "destroyed" on its way out, and that entry would spoil the next comparison.
        log_.clear();
        SetUp();
        engine::Task<> task = animation_->PlayAsync();
        // Zero frames leave the play in its one-frame wait, so the expected logs have no
        // "onStarted". Three frames take it past the start and into the tween.
        player_.StepFrames(c.framesBefore);
        // Only the object and parent cases use this; a component case destroys `animation_`
        // directly.
        engine::Ref<engine::GameObject> victim = c.target == Target::Parent ? holder_ : panel_;
        if (c.target == Target::Component) {
            if (c.immediate) {
                engine::Object::DestroyImmediate(animation_);
            } else {
                engine::Object::Destroy(animation_);
            }
        } else if (c.immediate) {
            engine::Object::DestroyImmediate(victim.Get());
        } else {
            // A deferred destruction takes effect at the end of a frame, so it needs the steps
            // below before its log is complete.
            engine::Object::Destroy(victim.Get());
        }
        player_.StepFrames(2);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_EQ(log_, c.expected);
    }
}

TEST_F(UIAnimationTest, DisablingStopsAPlayWhichThenCompletesAndAutoPlayStartsAgain) {
    engine::Task<> task = animation_->PlayAsync();
    player_.StepFrames(3);
    animation_->SetEnabled(false);
    // Checked without stepping a frame: disabling finishes the play within the SetEnabled call.
    // Unlike destruction it also raises both completion callbacks, as the log shows.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(log_, (Log{"reset", "onStarted", "play", "stop", "OnCompleted playing=1", "onCompleted"}));
    EXPECT_FALSE(animation_->IsPlaying());

    // Disabling an idle animation stops nothing.
    log_.clear();
    animation_->SetEnabled(true);
    animation_->SetEnabled(false);
    // Auto-play is not switched on yet, so the enable starts no play, and the disable then finds
    // nothing to stop.
    EXPECT_TRUE(log_.empty());

    animation_->SetAutoPlayOnEnable(true);
    // The flag was set while the component was disabled, so it is this enable that starts the
    // play.
    animation_->SetEnabled(true);
    EXPECT_TRUE(animation_->IsPlaying());
    player_.StepFrames(3);
    // Deactivating the object ends the play just as disabling the component does, and activating
    // it starts a new one. The last "reset" in the log belongs to that second play, which is still
    // in its wait.
    panel_->SetActive(false);
    panel_->SetActive(true);
    EXPECT_EQ(log_,
              (Log{"reset", "onStarted", "play", "stop", "OnCompleted playing=1", "onCompleted", "reset"}));
    EXPECT_TRUE(animation_->IsPlaying());
}

TEST_F(UIAnimationTest, AFailedPlayFailsItsTaskAndACancelledOneEndsQuietlyBothNotPlaying) {
    animation_->outcome = TestFadeAnimation::Outcome::Fail;
    engine::Task<> failed = animation_->PlayAsync();
    RunUntilDone(failed, 3);
    EXPECT_TRUE(failed.IsFaulted());
    // The playing flag is cleared on failure too, and the same component can be played again
    // straight away.
    EXPECT_FALSE(animation_->IsPlaying());

    log_.clear();
    animation_->outcome = TestFadeAnimation::Outcome::Cancel;
    engine::Task<> cancelled = animation_->PlayAsync();
    RunUntilDone(cancelled, 3);
    EXPECT_TRUE(cancelled.IsCompletedSuccessfully());
    // Cancelling in the middle of a play raises no completion callback, yet the task ends as a
    // success. A caller cannot tell it from a finished play by the task alone.
    EXPECT_EQ(log_, (Log{"reset", "onStarted", "play"}));
    EXPECT_FALSE(animation_->IsPlaying());
}

TEST_F(UIAnimationTest, TheTypedTargetFallsBackToTheOwnComponent) {
    EXPECT_EQ(animation_->AnimationTarget(), group_);
    engine::GameObject& other = engine::GameObject::Create("Other");
    auto& otherGroup = other.AddComponent<engine::CanvasGroup>();
    animation_->SetAnimationTarget(&otherGroup);
    EXPECT_EQ(animation_->AnimationTarget(), &otherGroup);
    // Once the assigned target is destroyed, the animation has to return to the group on its own
    // object instead of handing out the old pointer.
    engine::Object::DestroyImmediate(other);
    EXPECT_EQ(animation_->AnimationTarget(), group_);
}

TEST_F(UIAnimationTest, TheBoosterSetsTheTweenScaleOnlyAndKeepsNoCount) {
    // Starting from 0.5 shows that the later reset sets the scale to 1 and does not bring back the
    // value from before the boost.
    engine::TweenManager::SetTimeScale(0.5f);
    engine::Time::SetTimeScale(1.0f);
    AnimationSpeedBooster booster;
    booster.BoosAnimationSpeed();
    // The second call changes nothing: the scale is set to 5, not multiplied, and a single reset
    // below undoes both calls.
    booster.BoosAnimationSpeed();
    EXPECT_TRUE(booster.IsBoosting());
    EXPECT_EQ(engine::TweenManager::TimeScale(), 5.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    booster.ResetAnimationSpeed();
    EXPECT_FALSE(booster.IsBoosting());
    EXPECT_EQ(engine::TweenManager::TimeScale(), 1.0f);
}

TEST_F(UIAnimationTest, TheFadeRunsFromStartAndJumpsRunSideBySide) {
    engine::GameObject& faded = engine::GameObject::Create("Faded");
    auto& group = faded.AddComponent<engine::CanvasGroup>();
    auto& fade = faded.AddComponent<FadeAnimation>();
    fade.SetAnimationTarget(&group);
    fade.SetEndValue(0.25f);
    fade.SetDuration(0.1f);
    // Nothing here calls play on the fade; it starts by itself when frames are stepped. Target,
    // end value and duration therefore have to be set before this line.
    player_.StepFrames(12);
    EXPECT_EQ(group.Alpha(), 0.25f);

    engine::GameObject& to = engine::GameObject::Create("To");
    to.GetTransform().SetPosition({10, 20, 0});
    engine::GameObject& jumper = engine::GameObject::Create("Jumper");
    auto& jump = jumper.AddComponent<jump::JumpAnimation>();
    jump.SetTo(&engine::RectTransform::Of(to));
    jump.SetAnimationTarget(&engine::RectTransform::Of(jumper));
    jump.StartAnimation();
    // A second start does not replace the first, so two tweens drive the same jumper. The count of
    // 2 also relies on the fade's tween being finished and gone by now.
    jump.StartAnimation();
    EXPECT_EQ(engine::TweenManager::ActiveTweenCount(), 2);
    player_.StepFrames(60);
    // Both jumps share one destination, so the jumper lands there whichever finishes last. The
    // small tolerance allows for float rounding.
    EXPECT_TRUE(engine::Vector3::Distance(jumper.GetTransform().Position(), {10, 20, 0}) < 1e-3f);
}

}  // namespace
}  // namespace ui
