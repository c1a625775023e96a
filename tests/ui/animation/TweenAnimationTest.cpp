// The tween animation library on stepped frames: ids, reset by rewind, loops, quiet ends on
// destruction, the staggered group, sequence steps and the counters.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/animation/AnimateGroupOfObjectsAnimation.h"
#include "ui/animation/CanvasGroupAlphaAnimation.h"
#include "ui/animation/CounterTextAnimation.h"
#include "ui/animation/RectAnchorFollowAnimation.h"
#include "ui/animation/RectScalePulseAnimation.h"
#include "ui/animation/TransformScaleAnimation.h"
#include "ui/animation/UISequenceAnimation.h"
#include "ui/animation/simple/CounterAnimation.h"

namespace ui {
namespace {

// Sixty steps make one second of test time, so the durations below turn into whole frame counts:
// 0.5 s is 30 steps and 0.2 s is 12.
constexpr double kFrame = 1.0 / 60.0;

class TweenAnimationTest : public ::testing::Test {
protected:
    // The tween manager is reached through static calls and so outlives each fixture object.
    // Resetting it keeps one test's tweens out of the next, which the test that expects zero
    // active tweens depends on. It runs while `player_` still exists, because members are
    // destroyed after TearDown.
    void TearDown() override { engine::TweenManager::Reset(); }

    engine::GameObject& Panel(const std::string& name = "Panel") {
        engine::GameObject& object = engine::GameObject::Create(name);
        engine::RectTransform::Of(object);
        return object;
    }
    // A canvas-group fade on its own object, from 0 to 1 over `duration`.
    CanvasGroupAlphaAnimation& Fade(const std::string& name, float duration = 1.0f) {
        engine::GameObject& object = Panel(name);
        object.AddComponent<engine::CanvasGroup>();
        auto& fade = object.AddComponent<CanvasGroupAlphaAnimation>();
        fade.GetTiming().duration = duration;
        // Linear easing keeps alpha proportional to elapsed time, so a test can work out the value
        // expected part way through.
        fade.GetEasing().ease = engine::Ease::Linear;
        fade.GetValues().to = 1.0f;
        return fade;
    }
    // Checks the task before each step, so a task that is already complete costs no frame. The
    // limit turns a play that never ends into a failure; the default of 600 frames is 10 s. The
    // ASSERT returns from this helper only, and the calling test carries on after it.
    void RunUntilDone(const engine::Task<>& task, int frames = 600) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            player_.StepFrame(kFrame);
        }
        ASSERT_TRUE(task.IsCompleted());
    }
    // Adding 0.5 rounds to the nearest frame. The cast alone truncates, so a quotient such as
    // 5.9999 for 0.1 s would give 5 frames instead of 6.
    void StepSeconds(double seconds) { player_.StepFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    engine::Player player_;
};

TEST_F(TweenAnimationTest, TheIdIsAGuidOrTheNamedPrefixFixedAtFirstUseAndOwnPerInstance) {
    CanvasGroupAlphaAnimation& unnamed = Fade("Button");
    // regex_match has to match the whole string, so an id with a prefix or suffix around the GUID
    // fails here.
    EXPECT_TRUE(std::regex_match(unnamed.TweenId(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << unnamed.TweenId();
    EXPECT_NE(unnamed.TweenId(), Fade("Button").TweenId());

    CanvasGroupAlphaAnimation& first = Fade("Button");
    first.SetTweenId("pulse");
    // Kept as a copy, so the comparison after the rename is against the id as it was at first use.
    const std::string id = first.TweenId();
    // rfind with position 0 can match only at the very start, which makes it a prefix test: it
    // returns 0 when the id begins with "Button_pulse" and npos otherwise.
    EXPECT_EQ(0u, id.rfind("Button_pulse", 0)) << id;
    first.GetGameObject().SetName("Renamed");
    EXPECT_EQ(id, first.TweenId());

    // Two copies of one template: same object name, same authored id, separate tweens.
    CanvasGroupAlphaAnimation& second = Fade("Button");
    second.SetTweenId("pulse");
    EXPECT_NE(first.TweenId(), second.TweenId());
    EXPECT_EQ(0u, second.TweenId().rfind("Button_pulse", 0));

    engine::Task<> a = first.PlayAsync();
    engine::Task<> b = second.PlayAsync();
    // Both fades last 1 s, so each is about half way when the first is stopped.
    StepSeconds(0.5);
    first.Stop();
    RunUntilDone(a, 2);
    EXPECT_FALSE(b.IsCompleted());
    EXPECT_TRUE(engine::TweenManager::IsTweening(second.TweenId()));
    // No frame is stepped between this read and the comparison below, so exact equality holds
    // unless resetting the first animation also reaches the second one's tween.
    float before = second.GetComponent<engine::CanvasGroup>()->Alpha();
    first.ResetAnimation();
    EXPECT_EQ(before, second.GetComponent<engine::CanvasGroup>()->Alpha());
    RunUntilDone(b);
    EXPECT_FLOAT_EQ(1.0f, second.GetComponent<engine::CanvasGroup>()->Alpha());
}

TEST_F(TweenAnimationTest, AResetRewindsALiveTweenWithItsDelayThenAppliesAnExplicitFrom) {
    CanvasGroupAlphaAnimation& fade = Fade("Panel");
    fade.GetTiming().delay = 0.5f;
    auto* group = fade.GetComponent<engine::CanvasGroup>();
    // A start other than 0 shows that the tween begins at the property's current value and that
    // the rewind returns to that value.
    group->SetAlpha(0.2f);
    engine::Task<> play = fade.PlayAsync();
    // 1.0 s less the 0.5 s delay leaves half of the 1 s fade, so alpha is near 0.2 + 0.8 * 0.5 =
    // 0.6. The bounds of 0.4 and 0.8 leave room for the frame the play waits before its tween.
    StepSeconds(1.0);  // past the delay, half way
    EXPECT_GT(group->Alpha(), 0.4f);
    EXPECT_LT(group->Alpha(), 0.8f);

    fade.ResetAnimation();  // rewound to its start, delay included, and paused
    EXPECT_FLOAT_EQ(0.2f, group->Alpha());
    // The reset must keep the tween alive: it is still active, only paused and back at zero
    // elapsed time.
    engine::Tween tween = fade.TargetTween();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FLOAT_EQ(0.0f, tween.Elapsed());

    // The tween was built from 0.2, so a rewind alone would show 0.2 again. Seeing 0.6 proves that
    // the explicit start is written after the rewind.
    fade.GetValues().fromSource = FromSource::Explicit;
    fade.GetValues().from = 0.6f;
    fade.ResetAnimation();
    EXPECT_FLOAT_EQ(0.6f, group->Alpha());
    // The reset left the tween paused, so stepping frames would not bring it to its end. Stop is
    // what lets the pending play complete.
    fade.Stop();
    RunUntilDone(play, 3);

    // With the start taken from the property, a replay after a completed play starts at the end.
    fade.GetValues().fromSource = FromSource::Self;
    fade.GetTiming().delay = 0.0f;
    RunUntilDone(fade.PlayAsync());
    EXPECT_FLOAT_EQ(1.0f, group->Alpha());
    // Alpha is already at the end value, so this play runs from 1 to 1. A replay that went back to
    // 0 or 0.6 would show a lower value within the three frames.
    engine::Task<> replay = fade.PlayAsync();
    player_.StepFrames(3, kFrame);
    EXPECT_FLOAT_EQ(1.0f, group->Alpha());
    RunUntilDone(replay);
}

TEST_F(TweenAnimationTest, StoppingAnEndlessLoopCompletesThePlay) {
    CanvasGroupAlphaAnimation& fade = Fade("Panel", 0.2f);
    fade.GetLooping().useLoops = true;
    // -1 makes the loop endless. At 0.2 s a pass, the 3 s stepped below cover about 15 passes, so
    // a play that counted its loops would have had ample time to end.
    fade.GetLooping().numOfLoops = -1;
    fade.GetLooping().loopType = engine::LoopType::Yoyo;
    int completions = 0;
    fade.OnCompleted().Subscribe([&] { ++completions; });
    engine::Task<> play = fade.PlayAsync();
    StepSeconds(3.0);
    EXPECT_FALSE(play.IsCompleted());
    fade.Stop();
    RunUntilDone(play, 2);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    // Stopping counts as a completion and is reported once, unlike the destruction in the next
    // test, which reports none.
    EXPECT_EQ(1, completions);
    EXPECT_FALSE(fade.IsPlaying());
}

TEST_F(TweenAnimationTest, APlayDestroyedMidTweenEndsQuietly) {
    // The first round destroys the whole object and the second only the component; both must give
    // the same quiet end. The streamed flag tells which round failed.
    for (bool wholeObject : {true, false}) {
        CanvasGroupAlphaAnimation& fade = Fade("Panel");
        int completions = 0;
        fade.OnCompleted().Subscribe([&] { ++completions; });
        engine::Task<> play = fade.PlayAsync();
        StepSeconds(0.3);
        if (wholeObject) {
            engine::Object::DestroyImmediate(fade.GetGameObject());
        } else {
            engine::Object::DestroyImmediate(fade);
        }
        // `fade` refers to a destroyed component from here on, so the checks use only the task,
        // the local counter and the tween manager.
        RunUntilDone(play, 3);
        EXPECT_TRUE(play.IsCompletedSuccessfully()) << wholeObject;
        EXPECT_EQ(0, completions) << wholeObject;
        // The tween has to be gone after these further frames; the test does not ask for it to
        // vanish at the moment of destruction.
        player_.StepFrames(3, kFrame);
        EXPECT_EQ(0, engine::TweenManager::ActiveTweenCount()) << wholeObject;
    }
}

TEST_F(TweenAnimationTest, TheGroupStaggersItsChildrenAndLastsUntilTheLastEnds) {
    engine::GameObject& holder = Panel("Group");
    auto& group = holder.AddComponent<AnimateGroupOfObjectsAnimation>();
    // The duration is shared out among the children as start offsets: 0.6 / 3 gives 0.2 s between
    // starts. Each child keeps its own length of 0.5 s.
    group.GetTiming().duration = 0.6f;  // starts at 0, 0.2 and 0.4
    group.GetEasing().ease = engine::Ease::Linear;
    std::vector<double> started;
    double now = 0.0;
    for (int i = 0; i < 3; ++i) {
        CanvasGroupAlphaAnimation& child = Fade("Child" + std::to_string(i), 0.5f);
        child.OnStartedEvent().AddListener([&started, &now] { started.push_back(now); });
        group.ChildAnimations().push_back(&child);
    }
    engine::Task<> play = group.PlayAsync();
    // Steps by hand instead of through RunUntilDone because `now` has to advance with every frame.
    // It advances after the step, so a start is stamped with the time at which its frame began.
    for (int i = 0; i < 200 && !play.IsCompleted(); ++i) {
        player_.StepFrame(kFrame);
        now += kFrame;
    }
    ASSERT_TRUE(play.IsCompleted());
    // Must be an ASSERT, since the lines below index the vector up to element 2.
    ASSERT_EQ(3u, started.size());
    // The play waits a frame before its tween, which then starts at its first step.
    const double first = started[0];
    // Measured from the first start, so the frames before it cancel out. The tolerance of 0.02 s
    // is just over one frame of 0.0167 s.
    EXPECT_NEAR(0.2, started[1] - first, 0.02);
    EXPECT_NEAR(0.4, started[2] - first, 0.02);
    EXPECT_NEAR(0.9, now - first, 0.05);  // the last child starts at 0.4 and lasts 0.5

    group.ChildAnimations().clear();
    // With no children there is no last child to wait for, and the play still has to complete
    // within three frames.
    engine::Task<> empty = group.PlayAsync();
    RunUntilDone(empty, 3);
}

TEST_F(TweenAnimationTest, SequenceStepsBuildResetAndSkip) {
    engine::GameObject& holder = Panel("Sequence");
    auto& sequence = holder.AddComponent<UISequenceAnimation>();
    CanvasGroupAlphaAnimation& first = Fade("First", 0.5f);
    CanvasGroupAlphaAnimation& joined = Fade("Joined", 0.25f);
    auto& scaled = Panel("Scaled").AddComponent<TransformScaleAnimation>();
    scaled.GetTiming().duration = 0.25f;
    // The fields are the source of the start, the start and the end. An explicit start of 0.5
    // differs from the end of 2, so a reset and a skip can be told apart by the scale alone.
    scaled.GetValues() = {FromSource::Explicit, engine::Vector3{0.5f, 0.5f, 0.5f}, engine::Vector3{2, 2, 2}};
    std::vector<std::string> log;
    auto event = std::make_unique<AppendEvent>();
    // The listener is attached before the step is moved into the sequence, because the local
    // pointer is null after the move.
    event->TargetEvent().AddListener([&] { log.push_back("event"); });
    first.OnCompletedEvent().AddListener([&] { log.push_back("first done"); });
    scaled.OnStartedEvent().AddListener([&] { log.push_back("scaled started"); });

    sequence.Steps().push_back(std::make_unique<AppendAnimation>(&first));
    // Joined to the step before it, this fade starts together with `first` and ends 0.25 s
    // earlier, so it adds nothing to the length of the sequence.
    sequence.Steps().push_back(std::make_unique<JoinAnimation>(&joined));
    sequence.Steps().push_back(nullptr);  // empty entries are skipped
    sequence.Steps().push_back(std::make_unique<AppendInterval>(0.25f));
    sequence.Steps().push_back(std::move(event));
    sequence.Steps().push_back(std::make_unique<AppendAnimation>(&scaled));

    // Skip: every step's end at once, events included, in list order.
    sequence.SkipAnimationToEnd();
    // Only the event step logs. The skip puts the animations at their end values without raising
    // the completed event of `first` or the started event of `scaled`.
    EXPECT_EQ((std::vector<std::string>{"event"}), log);
    EXPECT_EQ(engine::Vector3(2, 2, 2), scaled.GetGameObject().GetTransform().LocalScale());
    // Reset: each animation's own reset (the explicit start of the scale).
    sequence.ResetAnimation();
    EXPECT_EQ(engine::Vector3(0.5f, 0.5f, 0.5f), scaled.GetGameObject().GetTransform().LocalScale());

    log.clear();
    // Timeline: the fades take 0 to 0.5 s, the interval runs to 0.75 s, the event fires there, and
    // the scale then runs to 1.0 s. That gives the log order checked below.
    engine::Task<> play = sequence.PlayAsync();
    RunUntilDone(play);
    EXPECT_EQ((std::vector<std::string>{"first done", "event", "scaled started"}), log);
    EXPECT_FLOAT_EQ(1.0f, first.GetComponent<engine::CanvasGroup>()->Alpha());
    EXPECT_FLOAT_EQ(1.0f, joined.GetComponent<engine::CanvasGroup>()->Alpha());
    EXPECT_EQ(engine::Vector3(2, 2, 2), scaled.GetGameObject().GetTransform().LocalScale());

    // A step without an animation fails the build, and so the play.
    sequence.Steps().push_back(std::make_unique<AppendAnimation>());
    // The earlier steps are still in the list, so one bad entry at the end is enough to fail the
    // whole play. The failure is carried by the task and is not thrown from PlayAsync.
    engine::Task<> failing = sequence.PlayAsync();
    RunUntilDone(failing, 3);
    EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(TweenAnimationTest, CountersStayWithinTheirRangeUnderOutBack) {
    engine::GameObject& object = Panel("Counter");
    auto& text = object.AddComponent<engine::Text>();
    auto& floating = object.AddComponent<CounterTextAnimation>();
    // OutBack runs past its end value before settling on it, so a counter that wrote the eased
    // value directly would show more than 100 for a while. The range checks in the loop catch
    // that.
    floating.GetEasing().ease = engine::Ease::OutBack;
    floating.SetFormat("");
    auto& whole = Panel("Whole").AddComponent<CounterAnimation>();
    auto& wholeText =
        *whole.GetGameObject().AddComponent<engine::Text>().GetGameObject().GetComponent<engine::Text>();
    whole.GetEasing().ease = engine::Ease::OutBack;

    engine::Task<> a = floating.PlayAsync();
    engine::Task<> b = whole.PlayAsync();
    // No frame has been stepped yet, so the text can only come from the reset that PlayAsync
    // performs at once.
    EXPECT_EQ("0", wholeText.GetText());  // the reset writes `From`
    bool sawFraction = false;
    for (int i = 0; i < 120 && !(a.IsCompleted() && b.IsCompleted()); ++i) {
        player_.StepFrame(kFrame);
        // stod throws on an empty string, so this text is read only once something has been
        // written to it.
        if (!text.GetText().empty()) {
            double shown = std::stod(text.GetText());
            EXPECT_GE(shown, 0.0);
            EXPECT_LE(shown, 100.0);
            sawFraction = sawFraction || text.GetText().find('.') != std::string::npos;
        }
        int counted = std::stoi(wholeText.GetText());
        EXPECT_GE(counted, 0);
        EXPECT_LE(counted, 100);
        // stoi stops at a decimal point, so "57.3" would pass the range checks as 57. Converting
        // back and comparing proves that the text is a bare whole number.
        EXPECT_EQ(std::to_string(counted), wholeText.GetText());
    }
    EXPECT_TRUE(a.IsCompleted() && b.IsCompleted());
    EXPECT_TRUE(sawFraction);
    EXPECT_EQ("100", text.GetText());
    EXPECT_EQ("100", wholeText.GetText());
    // The fraction is kept where there is one, while the finished counter above reads "100" with
    // no decimals.
    EXPECT_EQ("12.5", floating.TextFor(12.5f));
    floating.SetFormat("{0:F0} pts");
    // F0 shows no decimals, and the tie at 12.5 goes up to 13; rounding half to even would give
    // 12.
    EXPECT_EQ("13 pts", floating.TextFor(12.5f));
}

TEST_F(TweenAnimationTest, PulseResetsScaleOneAndFollowStartsFromTheOriginWithResetOn) {
    engine::GameObject& object = Panel("Pulse");
    // Starting away from 1 makes the reset visible: the scale must read one right after PlayAsync,
    // before any frame is stepped.
    object.GetTransform().SetLocalScale({2, 2, 2});
    auto& pulse = object.AddComponent<RectScalePulseAnimation>();
    pulse.GetTiming().duration = 0.1f;
    engine::Task<> play = pulse.PlayAsync();
    EXPECT_EQ(engine::Vector3::One(), object.GetTransform().LocalScale());
    StepSeconds(0.1);
    EXPECT_GT(object.GetTransform().LocalScale().x, 1.0f);
    RunUntilDone(play);
    EXPECT_NEAR(1.0f, object.GetTransform().LocalScale().x, 1e-4f);  // there and back

    engine::GameObject& goal = Panel("Goal");
    auto& goalRect = engine::RectTransform::Of(goal);
    goalRect.SetAnchoredPosition({100, 0});
    engine::GameObject& mover = Panel("Mover");
    auto& rect = engine::RectTransform::Of(mover);
    // The mover begins at 40, neither the start nor the goal, so reading 0 after PlayAsync proves
    // that the reset moved it.
    rect.SetAnchoredPosition({40, 0});
    auto& follow = mover.AddComponent<RectAnchorFollowAnimation>();
    follow.SetTarget(&goalRect);
    follow.GetTiming().duration = 0.2f;
    // The second round begins with the mover at the goal. It must go back to the origin again, so
    // the start position may not be taken anew from wherever the first round ended.
    for (int round = 0; round < 2; ++round) {
        engine::Task<> run = follow.PlayAsync();
        EXPECT_EQ(engine::Vector2(0, 0), rect.AnchoredPosition());  // the reset goes to the start
        RunUntilDone(run);
        EXPECT_EQ(engine::Vector2(100, 0), rect.AnchoredPosition());
        EXPECT_EQ(engine::Vector2(0, 0), follow.StartPosition());
    }
}

}  // namespace
}  // namespace ui
