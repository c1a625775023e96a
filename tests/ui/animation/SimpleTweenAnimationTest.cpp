// The simple tween animations on stepped frames: each member's reset, skip and built tween, the
// group show's timing, endless bouncing, the hidden start of the scale show, the fades' colour
// and the jump's kept start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/animation/simple/BouncingAnimation.h"
#include "ui/animation/simple/CounterAnimation.h"
#include "ui/animation/simple/FadeImageAnimation.h"
#include "ui/animation/simple/FadeInAnimation.h"
#include "ui/animation/simple/FadeOutAnimation.h"
#include "ui/animation/simple/FadeTextAnimation.h"
#include "ui/animation/simple/JumpAnimation.h"
#include "ui/animation/simple/MoveAnimation.h"
#include "ui/animation/simple/PulseAlongCurveAnimation.h"
#include "ui/animation/simple/PulseAnimation.h"
#include "ui/animation/simple/PunchAnimation.h"
#include "ui/animation/simple/ScaleAnimation.h"
#include "ui/animation/simple/ScaleHideAnimation.h"
#include "ui/animation/simple/ScaleShowAnimation.h"
#include "ui/animation/simple/ShakeAnimation.h"
#include "ui/animation/simple/ShowGroupAnimation.h"

namespace ui {
namespace {

// Runs each animation on a bare object and steps a Player by hand in frames of 1/60 s, so that
// every time in a test turns into a frame count. A test sets timing, easing and the animation's
// own fields, calls PlayAsync, steps frames and reads back scale, position, colour or text. Start
// states are checked right after the call, since the tween only begins after a wait of one frame;
// that frame has to be added when counting. Tasks are run with a frame limit, so a play that hangs
// fails its test instead of blocking the run.
constexpr double kFrame = 1.0 / 60.0;
const engine::Vector3 kOne = engine::Vector3::One();

class SimpleTweenAnimationTest : public ::testing::Test {
protected:
    // The tween manager is static and outlives the fixture, so tweens still alive at the end of a
    // test would otherwise reach the next one.
    void TearDown() override { engine::TweenManager::Reset(); }

    engine::GameObject& Panel(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = engine::GameObject::Create(name, parent);
        engine::RectTransform::Of(object);
        return object;
    }
    // Stops at the first frame that finds the task completed; the default limit is 10 s of stepped
    // time. A faulted task counts as completed too, so tests that care about the outcome check it
    // afterwards. The ASSERT leaves only this helper, and the calling test goes on after a
    // failure.
    void RunUntilDone(const engine::Task<>& task, int frames = 600) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
            player_.StepFrame(kFrame);
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    engine::Player player_;
};

// One row per member: what its reset, skip and played tween leave on the object.
TEST_F(SimpleTweenAnimationTest, MemberTable) {
    struct Row {
        std::string name;
        // Adds the components and returns the animation by its base type, so that one loop can
        // drive every row.
        std::function<UITweenAnimation&(engine::GameObject&)> make;
        std::function<std::string(engine::GameObject&)> read;
        std::string afterReset;
        std::string afterSkip;  // the reset state again when the member does not skip
        std::string afterPlay;
    };
    // States are compared as rounded text, which absorbs small float errors of a finished tween
    // and prints readably when a row fails.
    auto scale = [](engine::GameObject& o) {
        engine::Vector3 s = o.GetTransform().LocalScale();
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f %.2f", s.x, s.y, s.z);
        return std::string(text);
    };
    // Reads the CanvasGroup if there is one, otherwise the Image. The object must have one of the
    // two, as the Image is dereferenced unchecked.
    auto alpha = [](engine::GameObject& o) {
        char text[16];
        float a = o.GetComponent<engine::CanvasGroup>() ? o.GetComponent<engine::CanvasGroup>()->Alpha()
                                                        : o.GetComponent<engine::Image>()->GetColor().a;
        std::snprintf(text, sizeof text, "%.2f", a);
        return std::string(text);
    };
    auto anchored = [](engine::GameObject& o) {
        engine::Vector2 p = engine::RectTransform::Of(o).AnchoredPosition();
        char text[32];
        std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
        return std::string(text);
    };
    // ScaleHide shows a member that does not skip: it stays at 1.00 after the skip and reaches
    // 0.10 only by playing. Pulse, shake and punch come back to where they began, so their three
    // states are equal.
    const Row rows[] = {
        {"ScaleHide",
         [](engine::GameObject& o) -> UITweenAnimation& { return o.AddComponent<ScaleHideAnimation>(); },
         scale, "1.00 1.00 1.00", "1.00 1.00 1.00", "0.10 0.10 0.10"},
        {"Pulse", [](engine::GameObject& o) -> UITweenAnimation& { return o.AddComponent<PulseAnimation>(); },
         scale, "1.00 1.00 1.00", "1.00 1.00 1.00", "1.00 1.00 1.00"},
        {"Shake", [](engine::GameObject& o) -> UITweenAnimation& { return o.AddComponent<ShakeAnimation>(); },
         scale, "1.00 1.00 1.00", "1.00 1.00 1.00", "1.00 1.00 1.00"},
        {"PunchPosition",
         [](engine::GameObject& o) -> UITweenAnimation& {
             // The row reads the scale although the punch moves the position: the reset brings the
             // authored 2 back to 1 for this type as well.
             auto& punch = o.AddComponent<PunchAnimation>();
             punch.amount = {10, 0, 0};
             return punch;
         },
         scale, "1.00 1.00 1.00", "1.00 1.00 1.00", "1.00 1.00 1.00"},
        {"PunchScale",
         [](engine::GameObject& o) -> UITweenAnimation& {
             auto& punch = o.AddComponent<PunchAnimation>();
             punch.type = PunchType::Scale;
             punch.amount = {0.5f, 0.5f, 0.5f};
             return punch;
         },
         scale, "1.00 1.00 1.00", "1.00 1.00 1.00", "1.00 1.00 1.00"},
        {"Scale",
         [](engine::GameObject& o) -> UITweenAnimation& {
             // Neither end is 1, so the reset must take its value from this field and the skip
             // from the other.
             auto& s = o.AddComponent<ScaleAnimation>();
             s.from = {0.5f, 0.5f, 0.5f};
             s.to = {3, 3, 3};
             return s;
         },
         scale, "0.50 0.50 0.50", "3.00 3.00 3.00", "3.00 3.00 3.00"},
        {"FadeIn",
         [](engine::GameObject& o) -> UITweenAnimation& {
             o.AddComponent<engine::CanvasGroup>();
             return o.AddComponent<FadeInAnimation>();
         },
         alpha, "0.00", "1.00", "1.00"},
        {"FadeOut",
         [](engine::GameObject& o) -> UITweenAnimation& {
             o.AddComponent<engine::CanvasGroup>();
             return o.AddComponent<FadeOutAnimation>();
         },
         alpha, "1.00", "0.00", "0.00"},
        {"FadeImage",
         [](engine::GameObject& o) -> UITweenAnimation& {
             // Without a CanvasGroup the reader falls through to the image's alpha. The ends 0.25
             // and 0.75 differ from a plain full fade, so the fields themselves are tested.
             o.AddComponent<engine::Image>();
             auto& f = o.AddComponent<FadeImageAnimation>();
             f.from = 0.25f;
             f.to = 0.75f;
             return f;
         },
         alpha, "0.25", "0.75", "0.75"},
        {"Move",
         [](engine::GameObject& o) -> UITweenAnimation& {
             auto& m = o.AddComponent<MoveAnimation>();
             m.from = {5, 5};
             m.to = {50, -20};
             return m;
         },
         anchored, "5.0 5.0", "50.0 -20.0", "50.0 -20.0"},
    };
    // The same object goes through reset, skip and play in this order, so the play starts on an
    // object that the skip may already have put at its end.
    for (const Row& row : rows) {
        engine::GameObject& object = Panel(row.name);
        object.GetTransform().SetLocalScale({2, 2, 2});  // an authored scale the resets do not keep
        UITweenAnimation& animation = row.make(object);
        // 18 frames per play, far below the limit of RunUntilDone.
        animation.GetTiming().duration = 0.3f;
        animation.ResetAnimation();
        EXPECT_EQ(row.afterReset, row.read(object)) << row.name << " reset";
        animation.SkipAnimationToEnd();
        EXPECT_EQ(row.afterSkip, row.read(object)) << row.name << " skip";
        RunUntilDone(animation.PlayAsync());
        EXPECT_EQ(row.afterPlay, row.read(object)) << row.name << " play";
    }
}

TEST_F(SimpleTweenAnimationTest, ShowGroupSpreadsAllChildrenAndAnInactiveOneKeepsItsSlot) {
    engine::GameObject& parent = Panel("Group");
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < 4; ++i) {
        children.push_back(&Panel("Child" + std::to_string(i), &parent));
    }
    children[1]->SetActive(false);
    // Neither 0 nor 1, so both a hidden start and a finished growth would be noticed on this
    // child.
    children[1]->GetTransform().SetLocalScale({0.7f, 0.7f, 0.7f});
    auto& show = parent.AddComponent<ShowGroupAnimation>();
    show.GetTiming().duration = 0.8f;  // each child grows 0.4 s; starts 0, 0.1, 0.2, 0.3
    // Two easings take part, the group's and each child's. With both linear, a child's scale is
    // simply its elapsed time over 0.4 s.
    show.GetEasing().ease = engine::Ease::Linear;
    show.showObjectEase = engine::Ease::Linear;

    engine::Task<> play = show.PlayAsync();
    // No frame has been stepped yet: the call itself hides the children, so they never flash at
    // full size.
    EXPECT_EQ(engine::Vector3::Zero(), children[0]->GetTransform().LocalScale());
    player_.StepFrame(kFrame);       // the play's one-frame wait; the tween takes its first step now
    player_.StepFrames(12, kFrame);  // 0.2 s into the sequence
    // 0.2 s of 0.4 s gives 0.5. One frame is worth about 0.04 here, so the tolerance allows the
    // count to slip by one.
    EXPECT_NEAR(0.5f, children[0]->GetTransform().LocalScale().x, 0.06f);
    // Had the inactive child given up its slot and this one started at 0.1, it would be at 0.25 by
    // now.
    EXPECT_NEAR(0.0f, children[2]->GetTransform().LocalScale().x, 0.06f);  // its slot starts at 0.2
    EXPECT_EQ(0.0f, children[3]->GetTransform().LocalScale().x);
    EXPECT_FLOAT_EQ(0.7f, children[1]->GetTransform().LocalScale().x);  // no tween for the inactive one
    RunUntilDone(play);
    for (int i : {0, 2, 3}) {
        EXPECT_FLOAT_EQ(1.0f, children[i]->GetTransform().LocalScale().x) << i;
    }
    EXPECT_FLOAT_EQ(0.7f, children[1]->GetTransform().LocalScale().x);

    // With no children there is nothing to tween, and the play still has to complete.
    engine::GameObject& lonely = Panel("Empty");
    engine::Task<> empty = lonely.AddComponent<ShowGroupAnimation>().PlayAsync();
    RunUntilDone(empty, 3);
}

TEST_F(SimpleTweenAnimationTest, BouncingNeverCompletesAloneAndStopCompletesIt) {
    engine::GameObject& object = Panel("Ball");
    auto& bounce = object.AddComponent<BouncingAnimation>();
    bounce.to = {0, 30};
    bounce.GetTiming().duration = 0.1f;
    engine::Task<> play = bounce.PlayAsync();
    // 5 s against a duration of 0.1 s, so many turns have passed without an end.
    player_.StepFrames(300, kFrame);
    EXPECT_FALSE(play.IsCompleted());
    bounce.Stop();
    RunUntilDone(play, 2);
    // A stopped play ends as a success, neither faulted nor cancelled; RunUntilDone alone would
    // not tell these apart.
    EXPECT_TRUE(play.IsCompletedSuccessfully());

    bounce.cyclesNumber = 2;  // there and back twice: ends where it started
    RunUntilDone(bounce.PlayAsync(), 120);
    // Holds wherever Stop left the object in the first play, so the new play must set its own
    // start.
    EXPECT_EQ(engine::Vector2(0, 0), engine::RectTransform::Of(object).AnchoredPosition());
}

TEST_F(SimpleTweenAnimationTest, ScaleShowKeepsItsTargetHiddenUntilTheTweenStarts) {
    engine::GameObject& holder = Panel("Popup");
    engine::GameObject& content = Panel("Content", &holder);
    auto& show = holder.AddComponent<ScaleShowAnimation>();
    // The animation sits on the holder and hides only the content, so the object that carries it
    // stays active during the delay.
    show.SetAnimationTarget(&engine::RectTransform::Of(content));
    show.GetTiming().delay = 0.2f;
    show.GetTiming().duration = 0.2f;
    engine::Task<> play = show.PlayAsync();
    EXPECT_FALSE(content.ActiveSelf());
    EXPECT_EQ(engine::Vector3::Zero(), content.GetTransform().LocalScale());
    // The delay is 12 frames and the wait one more, so the tween starts around frame 13: 10 frames
    // are too early, and the 16 reached below are enough.
    player_.StepFrames(10, kFrame);  // the frame's wait and part of the delay
    EXPECT_FALSE(content.ActiveSelf());
    player_.StepFrames(6, kFrame);
    EXPECT_TRUE(content.ActiveSelf());
    RunUntilDone(play);
    EXPECT_EQ(kOne, content.GetTransform().LocalScale());
}

TEST_F(SimpleTweenAnimationTest, FadesKeepTheColourOfTheirBuild) {
    engine::GameObject& object = Panel("Label");
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor({1, 0, 0, 1});
    auto& fade = object.AddComponent<FadeImageAnimation>();
    fade.to = 0.5f;
    engine::GameObject& other = Panel("Text");
    auto& text = other.AddComponent<engine::Text>();
    text.SetColor({0, 0, 1, 1});
    auto& textFade = other.AddComponent<FadeTextAnimation>();
    textFade.from = 1.0f;
    textFade.to = 0.0f;

    engine::Task<> a = fade.PlayAsync();
    engine::Task<> b = textFade.PlayAsync();
    player_.StepFrames(10, kFrame);  // built by now
    // Only the hue changes; the current alpha is passed back so that the fade's progress is not
    // disturbed.
    image.SetColor({0, 1, 0, image.GetColor().a});
    text.SetColor({0, 1, 0, text.GetColor().a});
    RunUntilDone(a);
    RunUntilDone(b);
    // The fade writes the whole colour it took when its tween was built, so the green set halfway
    // is overwritten. Code that recolours an image or text during a fade loses its change.
    EXPECT_EQ(engine::Color(1, 0, 0, 0.5f), image.GetColor());
    EXPECT_EQ(engine::Color(0, 0, 1, 0), text.GetColor());
}

TEST_F(SimpleTweenAnimationTest, JumpKeepsItsFirstPlaceAndScalesAlongItsCurve) {
    engine::GameObject& goal = Panel("Goal");
    goal.GetTransform().SetPosition({100, 50, 0});
    engine::GameObject& object = Panel("Coin");
    object.GetTransform().SetPosition({10, 10, 0});
    auto& jump = object.AddComponent<JumpAnimation>();
    jump.SetTo(&engine::RectTransform::Of(goal));
    jump.GetEasing().ease = engine::Ease::Linear;
    // Scale 1 -> 3 over the duration, sampled on the uneased elapsed part.
    jump.scaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 3);
    // The start is kept before the first play, while the coin is still at 10, 10.
    ASSERT_TRUE(jump.InitialPosition().has_value());
    object.GetTransform().SetPosition({-5, -5, 0});  // later moves do not change the kept start

    engine::Task<> play = jump.PlayAsync();
    // The call moves the coin back from -5, -5 to the kept start before any frame is stepped.
    EXPECT_EQ(engine::Vector3(10, 10, 0), object.GetTransform().Position());
    // One frame of waiting and 30 of the tween make 0.5 s. The curve gives 1 + 2 * 0.5 = 2 there,
    // which relies on the default duration being 1 s, as the test sets none.
    player_.StepFrames(31, kFrame);
    EXPECT_NEAR(2.0f, object.GetTransform().LocalScale().x, 0.1f);
    RunUntilDone(play);
    EXPECT_EQ(engine::Vector3(100, 50, 0), object.GetTransform().Position());
    // The reset undoes both parts of the jump: the place returns to the kept start and the scale,
    // 3 at the curve's end, to 1.
    jump.ResetAnimation();
    EXPECT_EQ(engine::Vector3(10, 10, 0), object.GetTransform().Position());
    EXPECT_EQ(kOne, object.GetTransform().LocalScale());

    jump.SetTo(nullptr);
    // A missing goal does not throw out of PlayAsync; the error arrives in the returned task.
    engine::Task<> failing = jump.PlayAsync();
    RunUntilDone(failing, 3);
    EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(SimpleTweenAnimationTest, CounterResetKillsTheLiveTweenAndPulseAlongCurveRewindsItsRect) {
    engine::GameObject& object = Panel("Score");
    auto& text = object.AddComponent<engine::Text>();
    auto& counter = object.AddComponent<CounterAnimation>();
    counter.SetFrom(10);
    counter.SetTo(20);
    engine::Task<> play = counter.PlayAsync();
    player_.StepFrames(30, kFrame);
    EXPECT_NE("10", text.GetText());
    // Writing the start text is not enough: a tween left alive would overwrite it in the next
    // frame, so the reset has to kill it as well.
    counter.ResetAnimation();
    EXPECT_EQ("10", text.GetText());
    EXPECT_FALSE(engine::TweenManager::IsTweening(counter.TweenId()));
    // The play that lost its tween must still complete, or whoever awaits it would hang.
    RunUntilDone(play, 2);

    engine::GameObject& heart = Panel("Heart");
    auto& pulse = heart.AddComponent<PulseAlongCurveAnimation>();
    engine::Task<> missing = pulse.PlayAsync();
    RunUntilDone(missing, 3);
    EXPECT_TRUE(missing.IsFaulted());  // no curve
    pulse.scaleCurve = engine::AnimationCurve::Linear(0, 1, 1, 2);
    pulse.GetEasing().ease = engine::Ease::Linear;
    pulse.GetTiming().delay = 0.1f;
    engine::Task<> pulsing = pulse.PlayAsync();
    // Of these 40 frames one is the wait and 6 are the delay, which leaves about 0.55 s of growth
    // from 1 towards 2. The bound of 1.2 needs only a fifth of the curve.
    player_.StepFrames(40, kFrame);
    EXPECT_GT(heart.GetTransform().LocalScale().x, 1.2f);
    pulse.ResetAnimation();  // rewinds the tween of the rect to its start, delay included
    EXPECT_FLOAT_EQ(1.0f, heart.GetTransform().LocalScale().x);
    EXPECT_FALSE(pulse.TargetTween().IsPlaying());
    // Unlike the counter's, this tween is rewound and left not playing, so it cannot finish by
    // itself; Stop ends the play that waits for it.
    pulse.Stop();
    RunUntilDone(pulsing, 2);
}

}  // namespace
}  // namespace ui
