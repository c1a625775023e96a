// The HUD's view models against the real timer, health and level model, the lost-heart mark's
// timeline on stepped frames, and the time-running-out overlay shown, faded and hidden through
// the UI manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/data/LevelData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "level/hud/DecreaseHealthAnimation.h"
#include "level/hud/LevelProgressViewModel.h"
#include "level/hud/PlayerHealthWidget.h"
#include "level/hud/TimeRunningOutTracker.h"
#include "level/hud/TimerInstaller.h"
#include "level/hud/TimerWidget.h"
#include "level/model/LevelModel.h"
#include "level/play/PlayerHealth.h"
#include "level/play/TimerService.h"
#include "tests/level/support/LevelUiFixture.h"

namespace level {
namespace {

// Both parts are filled in because health and the level model are handed this line and work on
// what it holds. The progress starts empty: nothing found and no misses.
std::shared_ptr<app::LevelData> MakeLine() {
    auto line = std::make_shared<app::LevelData>();
    line->ProgressData = std::make_shared<app::LevelProgressData>();
    line->StatisticData = std::make_shared<app::LevelStatisticData>();
    return line;
}

TEST(HudWidgetsTest, TimerTextAndShowTrigger) {
    engine::Player player;
    auto timer = std::make_shared<TimerService>();
    auto& widget = engine::GameObject::Create("Timer").AddComponent<TimerWidget>();
    widget.Construct(timer);
    int shows = 0;
    int activeNotifications = 0;
    auto showSubscription = widget.ShowAnimationPlay().Subscribe([&](const engine::Unit&) { ++shows; });
    auto activeSubscription = widget.IsTimerActive().Subscribe([&](const bool&) { ++activeNotifications; });
    // Subscribing to the active state may deliver the current value at once. Zeroing the counter
    // here leaves it counting just the notifications that follow.
    activeNotifications = 0;

    struct TextCase {
        std::int32_t seconds;
        const char* text;
    };
    // Minutes are not folded into hours: 3599 is 59 * 60 + 59 and reads 59:59, and one second more
    // reads 60:00. No frame is stepped between the starts, so each text comes straight from
    // StartTimer.
    for (const TextCase& c :
         {TextCase{240, "04:00"}, TextCase{3599, "59:59"}, TextCase{3600, "60:00"}, TextCase{0, "00:00"}}) {
        timer->StartTimer(c.seconds);
        EXPECT_EQ(widget.SecondsRemaining().Value(), c.text);
    }
    // Only the first start turned the timer on; the later ones found it running.
    EXPECT_EQ(shows, 1);
    // An explicit activation of a running timer fires no show but notifies the state.
    widget.SetActive(true);
    EXPECT_EQ(shows, 1);
    // One notification came from the first start, the second from SetActive(true) repeating the
    // value it already had.
    EXPECT_EQ(activeNotifications, 2);
    // Stopping first makes the next start a real change from off to on, which is what fires the
    // second show.
    timer->StopTimer();
    timer->StartTimer(10);
    EXPECT_EQ(shows, 2);
    // The callbacks hold references to the local counters, so the subscriptions end before those
    // go out of scope.
    showSubscription.Dispose();
    activeSubscription.Dispose();
}

TEST(HudWidgetsTest, HealthTriggersAndProgressFollowTheServices) {
    engine::Player player;
    auto health = std::make_shared<PlayerHealth>();
    auto line = MakeLine();
    LevelConfig config;
    config.health = 3;
    config.PetsToFind = 4;
    health->Initialize(line, config);

    auto& object = engine::GameObject::Create("Hud");
    auto& hearts = object.AddComponent<PlayerHealthWidget>();
    hearts.Construct(health);
    std::vector<std::string> triggers;
    auto down = hearts.PlayDecreaseHealthAnimation().Subscribe(
        [&](const engine::Unit&) { triggers.push_back("down"); });
    auto up = hearts.PlayIncreaseHealthAnimation().Subscribe(
        [&](const engine::Unit&) { triggers.push_back("up"); });
    EXPECT_EQ(hearts.HealthText().Value(), "3");
    // The miss lowers health from 3 to 2 and is also saved in the line. That saved miss is why the
    // Initialize below arrives at 2 again.
    health->ConfirmMissClick();
    health->Initialize(line, config);  // 3 - 1 saved miss: the same value, no trigger
    health->RestoreHealth();
    EXPECT_EQ(triggers, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(hearts.HealthText().Value(), "3");
    // A health of -1 stands for infinite. The widget then raises its infinity flag and shows the
    // text 5, not the raw -1.
    config.health = -1;
    health->Initialize(line, config);
    EXPECT_TRUE(hearts.IsInfinityHealth().Value());
    EXPECT_EQ(hearts.HealthText().Value(), "5");

    auto model = std::make_shared<LevelModel>();
    auto& progress = object.AddComponent<LevelProgressViewModel>();
    // The view model is attached before the model has any data, so the numbers below can reach it
    // only by following the model's later changes.
    progress.Construct(model);
    model->Initialize(line, std::make_shared<LevelConfig>(config));
    // The returned task is dropped because the count is checked without stepping a frame. One pet
    // of four gives 1 / 4 = 0.25.
    model->CollectItem(1, 0.0f).Forget();
    EXPECT_FLOAT_EQ(progress.MaxItemsCount().Value(), 4.0f);
    EXPECT_FLOAT_EQ(progress.CollectedItemsCount().Value(), 1.0f);
    EXPECT_FLOAT_EQ(progress.NormalizedProgress().Value(), 0.25f);
    down.Dispose();
    up.Dispose();
}

TEST(HudWidgetsTest, LostHeartMarkScalesRisesRestsAndFades) {
    engine::Player player;
    auto& mark = engine::GameObject::Create("Mark");
    auto& group = mark.AddComponent<engine::CanvasGroup>();
    auto& inner = engine::GameObject::Create("Heart", &mark);
    auto& animation = mark.AddComponent<DecreaseHealthAnimation>();
    animation.canvasGroup = &group;
    animation.root = &inner;
    auto play = animation.PlayAsync();
    // The play shows the reset state for one frame, then runs the timeline.
    player.StepFrame(0.0);
    EXPECT_EQ(inner.GetTransform().LocalScale().x, 0.0f);
    struct Sample {
        double time;
        float scale;
        float y;
        float alpha;
    };
    // Times count from the frame that showed the reset state. The scale is full by 0.3 s, the rise
    // has reached 100 by 0.4 s, the mark still rests at 0.75 s, is half faded at 0.9 s and gone at
    // 1.0 s.
    const Sample samples[] = {{0.3, 1.0f, 0.0f, 1.0f},
                              {0.4, 1.0f, 100.0f, 1.0f},
                              {0.75, 1.0f, 100.0f, 1.0f},
                              {0.9, 1.0f, 100.0f, 0.5f},
                              {1.0, 1.0f, 100.0f, 0.0f}};
    double now = 0.0;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.time);
        // Repeated additions of 0.05 can end a hair below the sample time. The 1e-6 slack stops
        // that from costing an extra frame, so 0.3 s is reached in six frames and 1.0 s in twenty.
        while (now < sample.time - 1e-6) {
            player.StepFrame(0.05);
            now += 0.05;
        }
        EXPECT_NEAR(inner.GetTransform().LocalScale().x, sample.scale, 1e-3);
        EXPECT_NEAR(inner.GetTransform().LocalPosition().y, sample.y, 1e-2);
        EXPECT_NEAR(group.Alpha(), sample.alpha, 1e-3);
    }
    // A few spare frames let the task finish after the last value has been set.
    player.StepFrames(3, 0.05);
    EXPECT_TRUE(play.IsCompleted());
}

// Runs the timer and the tracker that TimerInstaller registers, with the overlay popup created by
// the UI manager from a template.
class OverlayTest : public leveltest::LevelUiFixture {
protected:
    void SetUp() override {
        BuildScope({{"TimeRunningOutPopup",
                     []() -> engine::GameObject& {
                         auto& object = leveltest::PopupTemplate<TimeRunningOutPopup>("TimeRunningOutPopup");
                         // The popup fades through this field, so the template's own canvas group
                         // is assigned to it by hand.
                         object.GetComponent<TimeRunningOutPopup>()->canvasGroup =
                             object.GetComponent<engine::CanvasGroup>();
                         return object;
                     }}},
                   [](engine::GameObject& scopeObject) {
                       // The overlay is switched on with a window of 10 seconds, the number the
                       // alpha values in the test below are worked out from.
                       scopeObject.AddComponent<TimerInstaller>().settings = TimeRunningOutSettings{true, 10};
                   });
        timer = scope->GetContainer()->Resolve<ITimerService>();
        tracker = scope->GetContainer()->Resolve<TimeRunningOutTracker>();
        player.StepFrame(0.0);
    }
    void StepSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so 0.5 s gives 10 frames and 5 s gives
        // 100, even when the product falls slightly short of a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 20.0 + 0.5); ++i) {
            player.StepFrame(0.05);
        }
    }

    std::shared_ptr<ITimerService> timer;
    std::shared_ptr<TimeRunningOutTracker> tracker;
};

TEST_F(OverlayTest, ShownWhileTheTimerRunsAndFadesOverTheLastSeconds) {
    EXPECT_EQ(tracker->Popup(), nullptr);
    timer->StartTimer(12);
    // This half second also shifts the later samples to the middle of a second, away from the
    // ticks: 2.5 s after the start 10 are left, after 7.5 s 5, after 12.5 s 0.
    StepSeconds(0.5);
    ASSERT_NE(tracker->Popup(), nullptr);
    EXPECT_TRUE(tracker->Popup()->IsActive());
    struct Target {
        double after;
        std::int32_t remaining;
        float alpha;
    };
    // 12 -> 10 left: still clear; 5 left: a quarter; 0: half, and the timer stops itself.
    for (const Target& target : {Target{2.0, 10, 0.0f}, Target{5.0, 5, 0.25f}, Target{5.0, 0, 0.5f}}) {
        StepSeconds(target.after);
        EXPECT_EQ(timer->SecondsRemaining().Value(), target.remaining);
        // With 0 left the timer has stopped and the overlay is on its way out, so that row checks
        // the remaining time alone.
        if (target.remaining > 0) {
            ASSERT_NE(tracker->Popup(), nullptr);
            // The target is half of the progress through the window: 5 of 10 seconds left is a
            // progress of 0.5 and an alpha of 0.25.
            EXPECT_FLOAT_EQ(tracker->Popup()->TargetAlpha(), target.alpha);
        }
    }
    // The time-out stopped the timer, which hides the overlay; a new start shows it again.
    StepSeconds(0.5);
    EXPECT_EQ(tracker->Popup(), nullptr);
    TimeRunningOutPopup* popup = nullptr;
    // The tracker has let go of the popup, but the manager still keeps the hidden instance. The
    // pointer taken here shows below that the second start brings back the same object.
    ASSERT_TRUE(Manager().TryGetPopup(popup));
    EXPECT_FALSE(popup->IsActive());
    timer->StartTimer(30);
    StepSeconds(0.5);
    EXPECT_EQ(tracker->Popup(), popup);
    EXPECT_TRUE(popup->IsActive());
    // 30 seconds lie outside the window of 10, so the reused popup must be clear again and not
    // keep the fade of its last run.
    EXPECT_FLOAT_EQ(popup->MyCanvasGroup()->Alpha(), 0.0f);
    timer->StopTimer();
    StepSeconds(0.5);
    EXPECT_FALSE(popup->IsActive());
}

TEST(TimeRunningOutSettingsTest, ProgressTable) {
    struct Case {
        std::int32_t window;
        std::int32_t remaining;
        float progress;
    };
    // Progress is the used part of the window, held at 0 before it begins: 12 left of 10 would
    // give -0.2 and gives 0. A zero or negative window cannot be divided by, so it yields 0 while
    // time remains and 1 once none does.
    const Case cases[] = {{10, 12, 0.0f}, {10, 10, 0.0f}, {10, 5, 0.5f}, {10, 0, 1.0f},
                          {0, 3, 0.0f},   {0, 0, 1.0f},   {-2, 1, 0.0f}, {-2, 0, 1.0f}};
    for (const Case& c : cases) {
        // The extra parentheses are needed because the preprocessor would split the macro's
        // arguments at the comma inside the braces.
        EXPECT_EQ((TimeRunningOutSettings{true, c.window}.Progress(c.remaining)), c.progress)
            << c.window << " / " << c.remaining;
    }
}

}  // namespace
}  // namespace level
