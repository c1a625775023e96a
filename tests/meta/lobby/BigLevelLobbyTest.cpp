// The lobby's big-level pieces on the headless player with the lobby's real views and commands:
// the button's refresh (unlock animation, mark, stored flags) over a table of saved states, taps
// while locked and open, the refresh attached behind other popups, the start popup and
// `LoadBigLevelCommand` (order, payload, a failing step, one start per show), the toast's timings
// and the progress icons.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "framework/variables/IProgressVariables.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/lobby/NextLevelSequenceData.h"
#include "level/states/GameStatePayloads.h"
#include "level/states/GameplayState.h"
#include "meta/biglevels/BigLevelService.h"
#include "meta/collection/PetCollectionPopup.h"
#include "meta/lobby/AutoHideAnimator.h"
#include "meta/lobby/BigLevelButtonWidget.h"
#include "meta/lobby/BigLevelStartPopup.h"
#include "meta/lobby/LoadBigLevelCommand.h"
#include "meta/lobby/UIProgressAnimation.h"
#include "tests/level/support/LobbyFixture.h"
#include "tests/meta/biglevels/BigLevelTestSupport.h"
#include "ui/input/UIInputSystem.h"

namespace meta {
namespace {

using leveltest::TracedAnimation;

// The game machine as the command sees it: it records the switches and enters them into a probe,
// which keeps the payload. `fail` makes the switch throw, as a broken machine would.
class RecordingMachine final : public framework::IStateMachine {
    struct Probe final : framework::IPayloadedState<level::GameplayStatePayload> {
        // Keeps a copy of the payload and completes at once, which is what lets GoTo read
        // `entered` straight after calling it.
        engine::Task<> Enter(level::GameplayStatePayload payload, engine::CancellationToken) override {
            entered = payload;
            return engine::Task<>::CompletedTask();
        }
        engine::Task<> Exit(engine::CancellationToken) override { return engine::Task<>::CompletedTask(); }
        std::optional<level::GameplayStatePayload> entered;
    };

public:
    // The machine writes into the same trace as the animations, so a test sees the state switch in
    // order with what happened around it.
    explicit RecordingMachine(leveltest::Trace trace) : trace_(std::move(trace)) {}
    const engine::IReadOnlyReactiveProperty<std::shared_ptr<framework::IExitState>>& CurrentState()
        const override {
        return current_;
    }
    engine::Task<> GoTo(framework::StateSwitch request) override {
        // GoTo is not a coroutine, so the exception leaves the call itself instead of arriving in
        // a returned task.
        if (fail) {
            throw engine::InvalidOperationException("the machine broke");
        }
        Probe probe;
        // The probe lives on this stack frame, so entering it must finish before GoTo returns. It
        // does, because Enter has no wait. The request must carry a GameplayStatePayload, since
        // `entered` is dereferenced without a check.
        request.enter(probe, {}).Forget();
        const auto& p = *probe.entered;
        // One line holds the whole payload, for example "go to GameplayState big load first". The
        // last two words appear only when their flags are set, so an unexpected flag makes the
        // comparison fail as well.
        trace_->push_back(std::string("go to ") + std::string(request.state->name) + " " +
                          (p.LevelType == level::LevelType::Big ? "big" : "regular") + " " +
                          (p.LoadType == level::LevelLoadType::Load ? "load" : "other") +
                          (p.IsFirstGameInSession ? " first" : "") +
                          (p.IsFromLobbySession ? " from lobby" : ""));
        return engine::Task<>::CompletedTask();
    }
    void RegisterTransition(const engine::TypeDescriptor&) override {}
    int GetExitStateCount(const engine::TypeDescriptor&) const override { return 0; }

    bool fail = false;

private:
    leveltest::Trace trace_;
    // GoTo does not touch this property, so it keeps its initial null state throughout.
    engine::ReactiveProperty<std::shared_ptr<framework::IExitState>> current_;
};

// Passes the recording machine to the scope under the interface the command resolves. `machine`
// must be set before Configure runs, which AddInstallers does as it adds the component.
class LobbyExtras final : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(LobbyExtras)
public:
    void Configure(engine::ContainerBuilder& builder) override {
        builder.RegisterInstance(machine).As<framework::IStateMachine>();
    }
    std::shared_ptr<RecordingMachine> machine;
};

class BigLevelLobbyTest : public leveltest::LobbyFixture {
protected:
    void SetUp() override {
        // Created ahead of the base set-up, so that the pointer is filled by the time
        // AddInstallers hands it over.
        machine = std::make_shared<RecordingMachine>(trace);
        LobbyFixture::SetUp();
    }
    void TearDown() override {
        // The toast and progress icon tests start no service, so this may be null.
        if (service) {
            service->Dispose();
        }
        LobbyFixture::TearDown();
    }
    void AddTemplates(std::vector<std::pair<std::string, Builder>>& templates) override {
        templates.push_back({"BigLevelStartPopup", []() -> engine::GameObject& {
                                 return leveltest::PopupTemplate<BigLevelStartPopup>("BigLevelStartPopup");
                             }});
    }
    void AddInstallers(engine::GameObject& scopeObject) override {
        scopeObject.AddComponent<LobbyExtras>().machine = machine;
    }

    // The service over the save side, its configs answered at once unless `answer` is off.
    void StartService(std::int32_t regular, std::int32_t big, bool answer = true) {
        // Overwrites the pointer without disposing the previous service; a test that starts
        // several has to dispose the old one first.
        service = testing::StartBigLevels(side, configs, regular, big);
        if (answer) {
            AnswerConfigs();
        }
    }
    void SetRegular(std::int32_t regular) {
        side.SetLevel(regular);
        // Changing the level may ask for another config, so the requests are answered after the
        // change, not before.
        AnswerConfigs();
    }
    void AnswerConfigs() {
        // The size is read again on each pass, which also covers requests added by an answer. The
        // loop starts from zero each time, so requests answered earlier are answered again.
        for (std::size_t i = 0; i < configs->requests.size(); ++i) {
            configs->Answer(i);
        }
    }
    // Needs a started service, because the button is bound to the one current at this moment. The
    // animations are assigned before Construct, so they are in place for anything it triggers.
    BigLevelButtonWidget& MakeButton() {
        auto& object = engine::GameObject::Create("BigLevelButtonWidget");
        auto& button = object.AddComponent<BigLevelButtonWidget>();
        button.unlockAnimation = &TracedAnimation::Add(object, trace, "unlock", 0.5);
        button.notificationAnimation = &TracedAnimation::Add(object, trace, "mark", 0.2);
        button.Construct(side.variables, service, Resolve<ui::IUIManager>());
        // Skips the initial value, so the trace holds changes of the mark and not its starting
        // state. Both subscriptions are tied to the button and end with it.
        button.IsNotificationActive()
            .SubscribeWithoutInitial(
                [this](const bool& on) { trace->push_back(on ? "mark on" : "mark off"); })
            .AddTo(button);
        button.OnWarningTriggered()
            .Subscribe([this](const engine::Unit&) { trace->push_back("warning"); })
            .AddTo(button);
        return button;
    }
    level::NextLevelPopup& ShowNextLevelPopup() {
        level::NextLevelData data;
        // An already completed task, so the popup has nothing to wait for here.
        data.IsNextLevelHardTask = engine::Task<bool>::FromResult(false);
        auto shown = Manager().ShowPopupAsync<level::NextLevelPopup, level::NextLevelData>(data);
        AwaitFrames(shown);
        return *shown.GetResult().Get();
    }
    // Starts the popup's borders, which refreshes the button, and plays two seconds; returns what
    // the button did.
    std::vector<std::string> Refresh(level::NextLevelPopup& popup) {
        // Drops what was traced while the case was being set up, so the result covers the refresh
        // alone.
        TakeTrace();
        popup.PlayShowBordersAnimation(false).Forget();
        // Two seconds leave room for the 0.5 s unlock, the pause and the 0.2 s mark animation. The
        // popup's own "borders" lines are then filtered out.
        StepSeconds(2.0);
        return Without("borders");
    }
    std::vector<std::string> Without(const std::string& prefix) {
        std::vector<std::string> kept;
        for (const auto& line : TakeTrace()) {
            // rfind from position 0 tests for a prefix: "borders" also removes lines such as
            // "borders end". The other lines keep their order.
            if (line.rfind(prefix, 0) != 0) {
                kept.push_back(line);
            }
        }
        return kept;
    }
    // Steps up to `seconds` in 1/60 s frames and notes the second at which each trace line came.
    std::vector<std::pair<std::string, double>> Timeline(double seconds) {
        std::vector<std::pair<std::string, double>> lines;
        // Starts at the present end of the trace, so lines written before the call are left out.
        // Unlike the helpers above, this one does not empty the trace.
        std::size_t seen = trace->size();
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 1; i <= frames; ++i) {
            player.StepFrame(1.0 / 60.0);
            // One frame can write several lines; they all get the time of that frame's end. Times
            // count from this call, so the first frame is at 1/60 s.
            for (; seen < trace->size(); ++seen) {
                lines.push_back({(*trace)[seen], i / 60.0});
            }
        }
        return lines;
    }
    // Gives the first exact match, so "mark" does not find "mark on". A missing line gives -1,
    // which is why tests check for a positive time before they subtract.
    static double At(const std::vector<std::pair<std::string, double>>& lines, const std::string& line) {
        for (const auto& [text, at] : lines) {
            if (text == line) {
                return at;
            }
        }
        return -1.0;
    }
    std::int32_t StoredIndex() const {
        // The fallback of -1 tells "nothing stored" apart from a stored big level 0.
        return side.variables->GetInt(BigLevelButtonWidget::LAST_OPENED_BIG_LEVEL_INDEX_KEY, -1);
    }
    int DisabledInput() {
        // The cast is to a reference, so a different input system would throw here instead of
        // giving a misleading count. Zero means that no request to disable the input is left open.
        return dynamic_cast<ui::UIInputSystem&>(*Resolve<ui::IUIInputSystem>()).DisableInputRequestCount();
    }

    testing::PlayerSide side;
    std::shared_ptr<testing::TestConfigs> configs = std::make_shared<testing::TestConfigs>();
    std::shared_ptr<BigLevelService> service;
    std::shared_ptr<RecordingMachine> machine;
};

TEST_F(BigLevelLobbyTest, RefreshPlaysTheUnlockOnceAndMarksUntilTapped) {
    struct Case {
        const char* name;
        std::int32_t before;  // the regular index when the lobby opens
        std::int32_t after;   // and when the next-level popup shows its borders
        std::int32_t big;
        std::optional<std::int32_t> storedIndex;
        bool storedChanged;
        std::vector<std::string> expected;
        bool changedAfter;
    };
    // Indices count from zero and the button's label from one: big level 1 opens at regular index
    // 24, shown as level 25, and big level 0 at index 9, shown as level 10. In the first case the
    // missing stored index reads 0, differs from big level 1, and so brings the mark.
    const std::vector<Case> cases = {
        {"just unlocked, never tapped",
         23,
         24,
         1,
         std::nullopt,
         false,
         {"unlock", "unlock end", "mark on", "mark", "mark end"},
         true},
        {"nothing stored reads 0: no mark for big level 0",
         8,
         9,
         0,
         std::nullopt,
         false,
         {"unlock", "unlock end"},
         true},
        {"change already stored: the mark without animations",
         23,
         24,
         1,
         std::nullopt,
         true,
         {"mark on"},
         true},
        {"already tapped for this big level", 23, 24, 1, 1, false, {"unlock", "unlock end"}, true},
        {"still locked", 20, 21, 1, std::nullopt, false, {}, false},
        {"a refresh after the unlock", 24, 25, 1, 1, true, {}, false},
    };
    level::NextLevelPopup* popup = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left behind, so that an empty `storedIndex` really means
        // nothing is stored.
        side.variables->DeleteInt(BigLevelButtonWidget::LAST_OPENED_BIG_LEVEL_INDEX_KEY);
        if (c.storedIndex) {
            side.variables->SetInt(BigLevelButtonWidget::LAST_OPENED_BIG_LEVEL_INDEX_KEY, *c.storedIndex);
        }
        side.variables->SetBool(BigLevelButtonWidget::IS_BIG_LEVEL_CHANGED_KEY, c.storedChanged);
        if (service) {
            service->Dispose();
        }
        StartService(c.before, c.big);
        // The popup is created once and shared by all cases, while the service and the button are
        // new for each.
        if (popup == nullptr) {
            popup = &ShowNextLevelPopup();
        }
        // Made while the level is still `before`, so the button lives through the change to
        // `after` instead of starting in the final state.
        auto& button = MakeButton();
        SetRegular(c.after);
        EXPECT_EQ(Refresh(*popup), c.expected);
        // The fallback is true, so the cases expecting false pass only if false is really stored.
        EXPECT_EQ(side.variables->GetBool(BigLevelButtonWidget::IS_BIG_LEVEL_CHANGED_KEY, true),
                  c.changedAfter);
        // The old button must be gone before the next case, or it would answer that refresh too
        // and write its lines into the same trace. The short step lets the destruction take
        // effect.
        engine::Object::Destroy(&button.GetGameObject());
        StepSeconds(0.1);
    }
}

TEST_F(BigLevelLobbyTest, TheMarkComesAFixedPauseAfterTheUnlock) {
    StartService(23, 1);
    auto& popup = ShowNextLevelPopup();
    MakeButton();
    SetRegular(24);
    TakeTrace();
    popup.PlayShowBordersAnimation(false).Forget();
    const auto lines = Timeline(2.0);
    // Without this check a missing unlock would enter the subtraction as -1 and distort the
    // measured pause.
    ASSERT_GT(At(lines, "unlock end"), 0.0);
    // The tolerance is a little over one frame, 1/60 s being about 0.017, since times are known to
    // the frame.
    EXPECT_NEAR(At(lines, "mark on") - At(lines, "unlock end"), BigLevelButtonWidget::NOTIFICATION_DELAY,
                0.02);
}

TEST_F(BigLevelLobbyTest, ATapDuringThePauseBeforeTheMarkLeavesItOff) {
    StartService(23, 1);
    auto& popup = ShowNextLevelPopup();
    auto& button = MakeButton();
    SetRegular(24);
    TakeTrace();
    popup.PlayShowBordersAnimation(false).Forget();
    // The unlock takes 0.5 s, so 0.8 s ends inside the pause: the unlock is over and the mark has
    // yet to come.
    const auto lines = Timeline(0.8);
    ASSERT_GT(At(lines, "unlock end"), 0.0);
    // Removes the unlock lines, so whatever is left at the end was caused by the tap or came after
    // it.
    TakeTrace();
    button.ClickButton();
    StepSeconds(1.0);
    EXPECT_FALSE(button.IsNotificationActive().Value());
    EXPECT_EQ(Without("borders"), std::vector<std::string>{}) << "no mark, no mark animation";
}

TEST_F(BigLevelLobbyTest, ALockedTapWarnsAndStoresTheIndexSoNoMarkComesLater) {
    StartService(20, 1);
    auto& popup = ShowNextLevelPopup();
    auto& button = MakeButton();
    // Index 20 is below the required 24, so the button is locked and shows the level it waits for,
    // counted from one.
    EXPECT_EQ(button.RequireLevelToStart().Value(), "25");
    EXPECT_FALSE(button.IsStartLevelAvailable().Value());
    TakeTrace();
    button.ClickButton();
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{"warning"});
    // The tap stores the current big level although nothing opened. When the level unlocks later,
    // the stored 1 equals the big level, and the refresh below ends after the unlock animation
    // without a mark.
    EXPECT_EQ(StoredIndex(), 1);
    BigLevelStartPopup* card = nullptr;
    EXPECT_FALSE(Manager().TryGetPopup(card));

    SetRegular(24);
    EXPECT_EQ(Refresh(popup), (std::vector<std::string>{"unlock", "unlock end"}));
    EXPECT_TRUE(button.IsStartLevelAvailable().Value());
}

TEST_F(BigLevelLobbyTest, AttachesToTheNextLevelPopupWhenOtherPopupsShowFirst) {
    StartService(8, 0);
    // Created while no popup exists, so the button has to attach itself once the right one
    // appears. The popups shown next must neither take that place nor end the waiting.
    auto& button = MakeButton();
    EXPECT_EQ(button.RequireLevelToStart().Value(), "10");
    // The daily-missions popup or the curtain may come first on the first lobby of a run.
    AwaitFrames(Manager().ShowPopupAsync<level::TextPopup>());
    AwaitFrames(Manager().ShowPopupAsync<level::CurtainPopup>());
    auto& popup = ShowNextLevelPopup();
    SetRegular(9);
    // Nothing is stored and the big level is 0, so an unlock without a mark is the full result. An
    // empty list would mean the button had not attached.
    EXPECT_EQ(Refresh(popup), (std::vector<std::string>{"unlock", "unlock end"}));
}

TEST_F(BigLevelLobbyTest, AnOpenTapShowsTheCardOnlyOnceTheConfigHasArrived) {
    // The last argument leaves the config requests open until AnswerConfigs is called further
    // down.
    StartService(9, 1, false);
    auto& button = MakeButton();
    // A value other than the current big level 1, so the checks below can tell whether a tap has
    // stored something.
    side.variables->SetInt(BigLevelButtonWidget::LAST_OPENED_BIG_LEVEL_INDEX_KEY, 0);
    // Set directly on the save side, because SetRegular would answer the configs as well.
    side.SetLevel(24);  // startable, the config still on its way
    {
        // The capture covers the tap alone and ends with the block, so later log entries cannot
        // get into the comparison.
        engine::LogCapture log;
        button.ClickButton();
        EXPECT_EQ(log.Messages(engine::LogType::Error),
                  std::vector<std::string>{"Failed to open the big level: its config has not arrived yet"});
    }
    StepSeconds(0.5);
    BigLevelStartPopup* card = nullptr;
    EXPECT_FALSE(Manager().TryGetPopup(card));
    EXPECT_EQ(StoredIndex(), 0) << "nothing stored without the config";

    AnswerConfigs();
    // Switches the mark on by hand, so that the tap has something to clear.
    button.ActiveNotification();
    button.ClickButton();
    StepSeconds(0.5);
    // An assertion, since the lines after it dereference the card.
    ASSERT_TRUE(Manager().TryGetPopup(card));
    EXPECT_TRUE(card->IsActive());
    EXPECT_EQ(card->LevelHaveIcon().Value(), service->DisplayLevelData().Value());
    EXPECT_EQ(StoredIndex(), 1);
    EXPECT_FALSE(button.IsNotificationActive().Value());
}

TEST_F(BigLevelLobbyTest, PlayStartsTheBigLevelOnceWithInputBackOn) {
    StartService(24, 1);
    auto& nextLevel = ShowNextLevelPopup();
    BigLevelData data;
    // The config is present because StartService answered the requests at once; the card is shown
    // with the same data the lobby displays.
    data.Config = service->DisplayLevelData().Value();
    auto shown = Manager().ShowPopupAsync<BigLevelStartPopup, BigLevelData>(data);
    AwaitFrames(shown);
    BigLevelStartPopup& card = *shown.GetResult().Get();
    TakeTrace();
    card.PlayLevel();
    // Three taps cover three moments: the first starts the command, the second meets it running,
    // the third comes a second later. A single "go to" line shows that the later two started
    // nothing.
    card.PlayLevel();  // while the command runs
    StepSeconds(1.0);
    card.PlayLevel();  // while it closes
    StepSeconds(1.0);
    // The curtain's lines are left out, so the comparison covers the switch alone. "first" comes
    // from the session flag in the payload, and the missing "from lobby" shows the other flag
    // unset.
    EXPECT_EQ(Without("curtain"), std::vector<std::string>{"go to GameplayState big load first"});
    EXPECT_EQ(DisabledInput(), 0);
    EXPECT_FALSE(nextLevel.IsActive()) << "the next-level popup hidden by force";
    EXPECT_FALSE(card.IsActive());
}

TEST_F(BigLevelLobbyTest, AFailingStepLeavesInputOnAndReachesTheCaller) {
    StartService(24, 1);
    machine->fail = true;
    auto run = Resolve<framework::ICommandExecutor>()->ExecuteAsync<LoadBigLevelCommand>();
    // Steps frames until the command has ended. The failure is then read from the task, which
    // shows that it reaches the caller and is not swallowed on the way.
    AwaitFrames(run);
    EXPECT_TRUE(run.IsFaulted());
    // Checked after the failure: a command that disables input and gives it back only on success
    // would leave the count above zero.
    EXPECT_EQ(DisabledInput(), 0);
}

TEST_F(BigLevelLobbyTest, TheToastHidesAFullDurationAfterTheLastShow) {
    // Makes a new toast on each call, so a case does not inherit a countdown from the one before.
    auto makeToast = [this] {
        auto& object = engine::GameObject::Create("Toast");
        auto& toast = object.AddComponent<AutoHideAnimator>();
        toast.showAnimation = &TracedAnimation::Add(object, trace, "show", 0.2);
        toast.hideAnimation = &TracedAnimation::Add(object, trace, "hide", 0.2);
        return &toast;
    };
    struct Case {
        const char* name;
        double secondShowAt;  // < 0: none
        double hideAt;
    };
    // The show animation ends at 0.2 s; the countdown runs 2 s from there or from a later show.
    const std::vector<Case> cases = {
        {"one show", -1.0, 2.2},
        {"a show during the show animation changes nothing", 0.1, 2.2},
        {"a show during the countdown restarts it", 1.2, 3.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoHideAnimator* toast = makeToast();
        TakeTrace();
        toast->Show();
        std::vector<std::pair<std::string, double>> lines;
        if (c.secondShowAt > 0.0) {
            // Lines from before the second show are kept. At returns the first match, so a hide
            // that came too early would be found and fail the check.
            lines = Timeline(c.secondShowAt);
            toast->Show();
        }
        for (auto& line : Timeline(4.0 - std::max(c.secondShowAt, 0.0))) {
            // Timeline counts from its own call, so the second stretch is shifted by the time
            // already stepped. In the third case the hide comes 2.0 s after the show at 1.2 s,
            // which gives 3.2.
            lines.push_back({line.first, line.second + std::max(c.secondShowAt, 0.0)});
        }
        EXPECT_NEAR(At(lines, "hide"), c.hideAt, 0.05);
        EXPECT_FALSE(toast->IsShowing());
        engine::Object::Destroy(&toast->GetGameObject());
        StepSeconds(0.1);
    }
    AutoHideAnimator* toast = makeToast();
    toast->Show();
    // One second in, the show animation is over and the countdown has run for about 0.8 s. The
    // three seconds stepped after the destruction go well past 2.2 s, when the hide would have
    // come.
    StepSeconds(1.0);
    TakeTrace();
    engine::Object::Destroy(&toast->GetGameObject());
    StepSeconds(3.0);
    EXPECT_TRUE(TakeTrace().empty()) << "destroyed: the countdown ends without hiding";
}

TEST_F(BigLevelLobbyTest, ProgressIconsStartAPauseApartAtMostThree) {
    auto& object = engine::GameObject::Create("UIProgressAnimation");
    auto& progress = object.AddComponent<UIProgressAnimation>();
    // Fills all the slots, so that a missing animation is not the reason why one stays silent.
    for (int i = 0; i < UIProgressAnimation::MAX_PROGRESS_ANIMATION_COUNT; ++i) {
        progress.progressAnimations[static_cast<std::size_t>(i)] =
            &TracedAnimation::Add(object, trace, "slot " + std::to_string(i), 0.2);
    }
    // Two different icons, so the second run shows which slots it wrote and which it left alone.
    auto icon = testing::Booster(BoosterId::Bone);
    auto other = testing::Booster(BoosterId::Whistle);

    TakeTrace();
    // Five are requested but there are three slots. They start at about 0, 0.3 and 0.6 s and play
    // 0.2 s each, so the last ends near 0.8 s, well within the 1.5 s stepped.
    auto five = progress.PlayAnimation(icon, 5);
    auto lines = Timeline(1.5);
    EXPECT_TRUE(five.IsCompleted());
    EXPECT_NEAR(At(lines, "slot 1") - At(lines, "slot 0"), 0.3, 0.02);
    EXPECT_NEAR(At(lines, "slot 2") - At(lines, "slot 0"), 0.6, 0.02);
    EXPECT_EQ(lines.size(), 6u) << "three slots, each started and ended";
    EXPECT_EQ(progress.ThirdProgressIcon().Value(), icon);

    auto two = progress.PlayAnimation(std::vector<ui::HaveIconValue>{other, other});
    // Two icons give two starts and two ends, hence four lines. The third slot has no line, for
    // which At answers -1.
    lines = Timeline(1.5);
    EXPECT_TRUE(two.IsCompleted());
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(At(lines, "slot 2"), -1.0);
    EXPECT_EQ(progress.SecondProgressIcon().Value(), other);
    EXPECT_EQ(progress.ThirdProgressIcon().Value(), icon) << "the slot that did not play keeps its icon";

    // With nothing to play, both overloads must return a finished task without a frame being
    // stepped; otherwise a caller would wait for animations that do not start.
    EXPECT_TRUE(progress.PlayAnimation(std::vector<ui::HaveIconValue>{}).IsCompleted());
    EXPECT_TRUE(progress.PlayAnimation(icon, 0).IsCompleted());
}

}  // namespace
}  // namespace meta
