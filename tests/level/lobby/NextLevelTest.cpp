// The next-level popup, its button and the two commands around it on a headless player: which
// button comes in and how (the 200 ms rule on both sides), a popup destroyed while it waits, the
// button acting once per show, the hide cases, and the end-of-level sequence: its traces per lobby
// entry, the pauses skipped while boosting, a new pet and a due reward with the player's input
// and normal speed given back for them, and a reward popup from an earlier stage waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/TimeSpan.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/lobby/HideNextLevelPopupCommand.h"
#include "level/lobby/ShowNextLevelPopupCommand.h"
#include "meta/reward/RewardPopup.h"
#include "meta/reward/RewardViewModel.h"
#include "tests/level/support/LobbyFixture.h"
#include "ui/input/IUIInputSystem.h"

namespace level {
namespace {

using Lines = std::vector<std::string>;
using Trace = leveltest::Trace;

// Marks a pet card whose progress text the test already traces.
class Traced : public engine::Behaviour {
    ENGINE_TYPE_NAME(Traced)
};

// Adds two things to the lobby fixture's trace, the pet card's text and the reward slider's value,
// and offers two ways in: ShowPopup for the popup alone and RunSequence for the whole command.
class NextLevelTest : public leveltest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // The 200 ms rule reads this clock. Once fixed, it moves only when a test advances it,
        // independently of the frames stepped.
        engine::Clock::SetFixed(engine::DateTime(2026, 12, 1, 12, 0, 0, engine::DateTimeKind::Utc));
        // The pet card's progress text and the slider's display value, as they change.
        Trace t = trace;
        // The callbacks capture their own copy of the trace handle, which refers to the same list
        // as the fixture's.
        petShown = Manager().OnPopupShown().Subscribe([t](ui::UIPopup* popup) {
            auto* pets = dynamic_cast<meta::PetCollectionPopup*>(popup);
            if (pets != nullptr && pets->Card() != nullptr &&
                pets->GetGameObject().GetComponent<Traced>() == nullptr) {
                // The same popup can be shown more than once. The marker keeps it to a single
                // subscription, since a second one would write each text twice.
                pets->GetGameObject().AddComponent<Traced>();
                pets->Card()
                    ->ProgressText()
                    .SubscribeWithoutInitial([t](const std::string& text) { t->push_back("pet " + text); })
                    .AddTo(*pets);
            }
        });
        // The initial value is left out, so a slider entry in the trace stands for an actual
        // change.
        slider = Resolve<meta::IRewardService>()->DisplayProgressLevelForNextReward().SubscribeWithoutInitial(
            [t](const std::int32_t& value) { t->push_back("slider " + std::to_string(value)); });
    }
    void TearDown() override {
        petShown.Dispose();
        slider.Dispose();
        // The fixed time is global to the process and would otherwise carry over into later tests.
        engine::Clock::ResetToSystem();
        LobbyFixture::TearDown();
    }

    // The difficulty comes in as a task so that a test can decide when it is answered. Showing
    // does not wait for it: some tests pass a task that is still open and get their popup back all
    // the same.
    NextLevelPopup& ShowPopup(engine::Task<bool> isHard, std::function<void()> onStart = {}) {
        NextLevelData data;
        data.NextLevelNumber = 7;
        data.IsNextLevelHardTask = std::move(isHard);
        data.OnStartLevelClicked = std::move(onStart);
        auto shown = Manager().ShowPopupAsync<NextLevelPopup, NextLevelData>(data);
        AwaitFrames(shown);
        return *shown.GetResult().Get();
    }

    // Starts the whole sequence and returns without waiting, so that tests can act on the popups
    // while it runs.
    engine::Task<> RunSequence(LobbyLoadType type, std::function<void()> onStart = {}) {
        ShowNextLevelPopupData data;
        data.LoadType = type;
        data.OnStartLevelClicked = std::move(onStart);
        return Resolve<framework::ICommandExecutor>()
            ->ExecuteAsync<ShowNextLevelPopupCommand, ShowNextLevelPopupData>(data);
    }

    engine::Disposable petShown;
    engine::Disposable slider;
};

// One row of the appearance table: how the button is asked for, what the difficulty turns out to
// be, and the trace that must result.
struct AppearCase {
    const char* name;
    bool isForce;
    bool isHard;
    // How long the difficulty takes, in milliseconds of the UTC clock.
    int lookupMilliseconds;
    Lines expected;
};

TEST_F(NextLevelTest, ButtonAppearanceTable) {
    // Forced skips the animation only if the answer takes less than 200 ms: 199 still skips, 200
    // already animates. Unforced animates even when the answer is there at once. The hard flag
    // picks the button and has no say in how it comes in.
    const AppearCase cases[] = {
        {"forced, known at once", true, false, 0, {"regular appear skip"}},
        {"forced, known in 199 ms", true, true, 199, {"hard appear skip"}},
        {"forced, known in 200 ms", true, false, 200, {"regular appear", "regular appear end"}},
        {"unforced, known at once", false, false, 0, {"regular appear", "regular appear end"}},
        {"unforced hard", false, true, 0, {"hard appear", "hard appear end"}},
    };
    for (const AppearCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TaskCompletionSource<bool> difficulty;
        NextLevelPopup& popup = ShowPopup(difficulty.Task());
        ASSERT_NE(popup.regularNextLevelButton.Get(), nullptr);
        // Neither button may be visible before the difficulty is known, or the player could see
        // the wrong one.
        EXPECT_FALSE(popup.regularNextLevelButton->GetGameObject().ActiveSelf());
        EXPECT_FALSE(popup.hardNextLevelButton->GetGameObject().ActiveSelf());
        // Throws away what showing the popup wrote, leaving just the button's own entries to
        // compare.
        TakeTrace();
        auto appear = popup.PlayShowNextLevelAnimation(c.isForce);
        // The clock moves after the call and before the answer, so the lookup appears to take
        // exactly this long.
        engine::Clock::Advance(engine::TimeSpan::FromMilliseconds(c.lookupMilliseconds));
        difficulty.SetResult(c.isHard);
        // Checked before any frame is stepped: the popup has to report the start without waiting
        // for the animation.
        EXPECT_TRUE(popup.IsNextLevelStartedAppear());
        AwaitFrames(appear);
        EXPECT_TRUE(popup.IsNextLevelAppeared());
        EXPECT_EQ(TakeTrace(), c.expected);
        NextLevelButton* chosen =
            c.isHard ? popup.hardNextLevelButton.Get() : popup.regularNextLevelButton.Get();
        NextLevelButton* other =
            c.isHard ? popup.regularNextLevelButton.Get() : popup.hardNextLevelButton.Get();
        EXPECT_EQ(popup.ChosenButton(), chosen);
        EXPECT_TRUE(chosen->GetGameObject().ActiveSelf());
        EXPECT_FALSE(other->GetGameObject().ActiveSelf());
        EXPECT_EQ(chosen->NextLevel().Value(), 7);
        // Hiding ends the case, so the next one shows the popup anew and finds both buttons
        // inactive again.
        AwaitFrames(Manager().HidePopupAsync<NextLevelPopup>());
    }
}

TEST_F(NextLevelTest, PopupDestroyedWhileWaitingEndsWithoutTheLastStep) {
    engine::TaskCompletionSource<bool> difficulty;
    NextLevelPopup& popup = ShowPopup(difficulty.Task());
    int finished = 0;
    auto subscription = popup.OnBorderFinishedToShow().Subscribe([&](const engine::Unit&) { ++finished; });
    auto borders = popup.PlayShowBordersAnimation(false);
    auto appear = popup.PlayShowNextLevelAnimation(false);
    // Both animations are under way at this point, and the button's one is still waiting for an
    // answer.
    engine::Object::Destroy(popup.GetGameObject());
    player.StepFrame(1.0 / 60.0);
    // The answer arrives when its popup is already gone. The waiting task has to end quietly,
    // without touching the destroyed buttons.
    difficulty.SetResult(false);
    StepSeconds(0.5);
    EXPECT_TRUE(borders.IsCompleted());
    EXPECT_FALSE(borders.IsFaulted());
    EXPECT_TRUE(appear.IsCompleted());
    EXPECT_FALSE(appear.IsFaulted());
    // The tasks complete without a fault, yet the finish event must not fire for borders that no
    // longer exist.
    EXPECT_EQ(finished, 0);
    subscription.Dispose();
}

TEST_F(NextLevelTest, ButtonStartsOncePerShowAndNotBeforeItsData) {
    int starts = 0;
    NextLevelPopup& popup = ShowPopup(engine::Task<bool>::FromResult(false), [&] { ++starts; });
    // The button has not been given its data yet, since that happens when it is chosen and brought
    // in. The click must therefore do nothing.
    popup.regularNextLevelButton->StartLevel();
    EXPECT_EQ(starts, 0);
    AwaitFrames(popup.PlayShowNextLevelAnimation(true));
    popup.ChosenButton()->StartLevel();
    // The second click in the same show is swallowed, so a quick double tap cannot start the level
    // twice.
    popup.ChosenButton()->StartLevel();
    EXPECT_EQ(starts, 1);
}

TEST_F(NextLevelTest, HideWithNoButtonEverChosenSkipsItsFade) {
    // The popup is shown but no button is brought in, so there is none to fade and the trace goes
    // from the content straight to the curtain.
    ShowPopup(engine::Task<bool>::FromResult(false));
    TakeTrace();
    AwaitFrames(Resolve<framework::ICommandExecutor>()->ExecuteAsync<HideNextLevelPopupCommand>(
        HideNextLevelPopupPayload{false}));
    EXPECT_EQ(TakeTrace(), (Lines{"hide content", "hide content end", "curtain close", "curtain close end"}));
}

TEST_F(NextLevelTest, HideCases) {
    auto executor = Resolve<framework::ICommandExecutor>();
    auto booster = Resolve<ui::IAnimationSpeedBooster>();
    // Forced, with no next-level popup ever made: the curtain is put up at once.
    booster->BoosAnimationSpeed();
    auto forced = executor->ExecuteAsync<HideNextLevelPopupCommand>(HideNextLevelPopupPayload{true});
    AwaitFrames(forced);
    EXPECT_EQ(TakeTrace(), (Lines{"curtain close skip"}));
    // Hiding also ends the speed boost; the last case checks the same for the unforced way.
    EXPECT_FALSE(booster->IsBoosting());

    // Unforced with the curtain already up: content fades, no second curtain, the popup hides.
    NextLevelPopup& popup = ShowPopup(engine::Task<bool>::FromResult(false));
    // Brings in the regular button, which the hide below then has to fade out. The curtain from
    // the forced case is still up, so no curtain entry follows.
    AwaitFrames(popup.PlayShowNextLevelAnimation(true));
    TakeTrace();
    auto hide = executor->ExecuteAsync<HideNextLevelPopupCommand>(HideNextLevelPopupPayload{false});
    AwaitFrames(hide);
    EXPECT_EQ(TakeTrace(),
              (Lines{"hide content", "hide content end", "regular disappear", "regular disappear end"}));
    EXPECT_FALSE(popup.IsActive());

    // Curtain gone: the content and the last chosen button fade, then the curtain closes.
    AwaitFrames(Manager().HidePopupAsync<CurtainPopup>());
    // No button is brought in during this show. The popup still remembers the regular one from the
    // show before, so its fade appears in the trace.
    ShowPopup(engine::Task<bool>::FromResult(false));
    TakeTrace();
    booster->BoosAnimationSpeed();
    AwaitFrames(executor->ExecuteAsync<HideNextLevelPopupCommand>(HideNextLevelPopupPayload{false}));
    EXPECT_EQ(TakeTrace(), (Lines{"hide content", "hide content end", "regular disappear",
                                  "regular disappear end", "curtain close", "curtain close end"}));
    EXPECT_FALSE(booster->IsBoosting());
}

// One way into the lobby, the level reached by then, and the full trace expected from it.
struct SequenceCase {
    const char* name;
    LobbyLoadType type;
    // The regular line's index when the lobby shows.
    std::int32_t level;
    Lines expected;
};

// Joins the lobby fixture with a test parameter, so each entry in the list below runs as a test
// with a lobby of its own.
class SequenceTraceTest : public NextLevelTest, public ::testing::WithParamInterface<SequenceCase> {};

// The first lobby of a run: the card starts at 0 of its span and moves to the level's progress;
// the slider moves to the level; pets open at 2 and 6, reward steps end at 4 and 8.
TEST_P(SequenceTraceTest, StagesInOrder) {
    const SequenceCase& c = GetParam();
    // Set before the sequence starts, as it reads the level from this line. Whatever the change
    // itself writes to the trace is dropped next.
    services.lines->regular.SetValue(c.level);
    TakeTrace();
    auto run = RunSequence(c.type);
    AwaitFrames(run, 1200);
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_EQ(TakeTrace(), c.expected);
}

// At level 1 the card shows 1/2, halfway to the pet at 2. Start and loss open with the borders and
// skip the mission animation. A regular win opens with the content and plays mission and
// tournament before the card moves. A big win brings its button in early and without animation.
// The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Entries, SequenceTraceTest,
    ::testing::Values(SequenceCase{"AppStart",
                                   LobbyLoadType::AppStart,
                                   1,
                                   {"borders", "borders end", "pet 1/2", "content", "pet post show",
                                    "pet post show end", "content end", "mission progress skip", "slider 1",
                                    "regular appear", "regular appear end", "tournament start"}},
                      SequenceCase{"AnyLevelLose",
                                   LobbyLoadType::AnyLevelLose,
                                   1,
                                   {"borders", "borders end", "pet 1/2", "content", "pet post show",
                                    "pet post show end", "content end", "mission progress skip", "slider 1",
                                    "regular appear", "regular appear end", "tournament start"}},
                      // A pet opens at 2, but only a regular win celebrates it.
                      SequenceCase{"AppStartAtAPetsLevel",
                                   LobbyLoadType::AppStart,
                                   2,
                                   {"borders", "borders end", "content", "pet post show", "pet post show end",
                                    "content end", "mission progress skip", "slider 2", "regular appear",
                                    "regular appear end", "tournament start"}},
                      SequenceCase{"RegularLevelWin",
                                   LobbyLoadType::RegularLevelWin,
                                   1,
                                   {"content", "pet post show", "pet post show end", "content end", "borders",
                                    "borders end", "mission progress", "mission progress end",
                                    "tournament score", "tournament score end", "pet 1/2", "slider 1",
                                    "regular appear", "regular appear end", "tournament start"}},
                      SequenceCase{
                          "BigLeveWin",
                          LobbyLoadType::BigLeveWin,
                          1,
                          {"borders", "borders end", "pet 1/2", "content", "pet post show",
                           "pet post show end", "content end", "regular appear skip", "mission progress skip",
                           "tournament score skip", "slider 1", "tournament start"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST_F(NextLevelTest, WhileBoostingTheWinSequenceSkipsItsPauses) {
    // Frames from the end of the mission stage to the start of the tournament stage.
    auto gap = [this]() {
        TakeTrace();
        auto run = RunSequence(LobbyLoadType::RegularLevelWin);
        std::map<std::string, int> frameOf;
        for (int frame = 0; frame < 1200 && !run.IsCompleted(); ++frame) {
            player.StepFrame(1.0 / 60.0);
            for (const std::string& line : *trace) {
                // The whole trace is scanned again each frame, but emplace leaves an existing key
                // alone, so the map keeps the frame in which a line was first seen.
                frameOf.emplace(line, frame);
            }
        }
        EXPECT_TRUE(run.IsCompleted());
        // Puts the popup away so that the second measurement starts from a hidden one, like the
        // first.
        AwaitFrames(Manager().HidePopupAsync<NextLevelPopup>());
        // at throws if either entry never came, so a missing stage cannot pass as a gap of zero.
        return frameOf.at("tournament score") - frameOf.at("mission progress end");
    };
    const int unboosted = gap();
    // The boost is switched on only after the normal run has been measured.
    Resolve<ui::IAnimationSpeedBooster>()->BoosAnimationSpeed();
    const int boosted = gap();
    // At 60 frames a second the pause of 0.1 s takes six frames.
    EXPECT_GE(unboosted, 6) << "0.1 s between the stages";
    EXPECT_LE(boosted, 2) << "only the animation's own first frame";
}

// The line after the named entry.
Lines From(const Lines& lines, const std::string& first) {
    // The result starts with the named entry itself. If there is no such entry it is empty, and
    // the comparison fails instead of reading past the end.
    auto at = std::find(lines.begin(), lines.end(), first);
    return Lines(at, lines.end());
}

TEST_F(NextLevelTest, AWinThatOpensAPetCelebratesAtNormalSpeedAndInputThenMarksTheCollectionButton) {
    auto input = Resolve<ui::IUIInputSystem>();
    auto booster = Resolve<ui::IAnimationSpeedBooster>();
    services.lines->regular.SetValue(1);
    // This first run leaves the card at 1/2, so the win that follows moves it to 2/2 and opens the
    // pet. It also creates the pet popup that is looked up below.
    AwaitFrames(RunSequence(LobbyLoadType::AppStart), 1200);
    AwaitFrames(Manager().HidePopupAsync<NextLevelPopup>());

    // The win state lets only its background take clicks and the player keeps tapping it.
    services.lines->regular.SetValue(2);
    auto& background = engine::GameObject::Create("Win Background");
    // Together with the boost this is the state a win leaves behind. The sequence has to lift both
    // for the celebration and put both back afterwards.
    input->BlockAllClicksExcept(&background);
    booster->BoosAnimationSpeed();
    TakeTrace();
    auto run = RunSequence(LobbyLoadType::RegularLevelWin);
    meta::PetCollectionPopup* pets = nullptr;
    ASSERT_TRUE(Manager().TryGetPopup(pets));
    // The celebration ends with a tap, which counts only once the popup accepts it. The limit of
    // 1200 frames, 20 seconds, keeps a stuck sequence from hanging the test.
    for (int i = 0; i < 1200 && !pets->IsBackgroundClickAvailable(); ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    ASSERT_TRUE(pets->IsBackgroundClickAvailable());
    // While the player looks at the new pet, speed is normal and clicks are no longer limited to
    // the win background.
    EXPECT_FALSE(booster->IsBoosting());
    EXPECT_EQ(input->TheOnlyClickableObject(), nullptr);
    pets->BackgroundTap();
    AwaitFrames(run, 1200);

    // After the celebration the card starts on the next pet. Pets open at 2 and 6, so the new span
    // is 6 - 2 = 4 and the text reads 0/4.
    EXPECT_EQ(
        From(TakeTrace(), "pet 2/2"),
        (Lines{"pet 2/2", "pet celebrate", "pet celebrate end", "pet celebration hide",
               "pet celebration hide end", "pet 0/4", "new pet", "new pet end", "pet mark", "pet mark end",
               "slider 2", "regular appear", "regular appear end", "tournament start"}));
    // Once the sequence is over, the boost and the click limit are back as they were before it.
    EXPECT_TRUE(booster->IsBoosting());
    EXPECT_EQ(input->TheOnlyClickableObject(), &background);
    // The mark on the collection button is also written to the save.
    EXPECT_TRUE(services.save->variables->GetBool(
        meta::MoveToPetCollectionListWidget::IS_MOVE_TO_PET_COLLECTION_NOTIFICATION_ACTIVE_KEY, false));
}

TEST_F(NextLevelTest, ADueRewardStepIsPaidInItsPopupThenLandsOnTheButtonAndTheSliderMovesOn) {
    auto input = Resolve<ui::IUIInputSystem>();
    auto booster = Resolve<ui::IAnimationSpeedBooster>();
    auto stock = Resolve<meta::IBoostersService>();
    // Taken before the run so that the payment can be checked as a difference.
    const std::int32_t bones = (*stock)[meta::BoosterId::Bone].Value();
    // Level 4 is where the first reward step ends, so this win makes a reward due.
    services.lines->regular.SetValue(4);
    auto& background = engine::GameObject::Create("Win Background");
    input->BlockAllClicksExcept(&background);
    booster->BoosAnimationSpeed();
    TakeTrace();
    auto run = RunSequence(LobbyLoadType::RegularLevelWin);
    meta::RewardPopup* reward = nullptr;
    // The popup may exist before it is active, so the loop waits for both.
    for (int i = 0; i < 1200 && !(Manager().TryGetPopup(reward) && reward->IsActive()); ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->IsActive());
    // The stock has already grown while the popup is still open and AddBoosters has not been
    // called, so the payment does not depend on the player closing it.
    EXPECT_EQ((*stock)[meta::BoosterId::Bone].Value(), bones + 2) << "paid before the popup shows";
    EXPECT_FALSE(booster->IsBoosting());
    EXPECT_EQ(input->TheOnlyClickableObject(), nullptr);
    // Stands for the player's tap that collects the reward; the sequence waits for it.
    reward->AddBoosters();
    AwaitFrames(run, 1200);

    // The slider fills to 4, the reward is collected, and the slider drops to 0 for the next step.
    EXPECT_EQ(From(TakeTrace(), "slider 4"),
              (Lines{"slider 4", "regular appear", "regular appear end", "slider 0", "regular collect",
                     "regular collect end", "tournament start"}));
    auto* slider = Manager().GetWidgetFromPopup<meta::RewardViewModel>(typeid(NextLevelPopup));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->Slider()->CurrentValue(), 0.0f);
    // The next step runs from 4 to 8, which makes a span of 4 with nothing done yet. That is also
    // why the reward does not count as received.
    EXPECT_EQ(slider->Slider()->MaxValue(), 4.0f);
    EXPECT_FALSE(slider->RewardIsReceived().Value());
    EXPECT_TRUE(booster->IsBoosting());
    EXPECT_EQ(input->TheOnlyClickableObject(), &background);
}

TEST_F(NextLevelTest, ARewardPopupOpenFromAnEarlierStageIsWaitedForBeforeTheTournament) {
    meta::RewardPopupData data;
    data.RewardId = meta::BoosterId::Bone;
    data.RewardCount = 1;
    // Open before the sequence begins, as if an earlier stage had left it there.
    AwaitFrames(Manager().ShowPopupAsync<meta::RewardPopup, meta::RewardPopupData>(data));
    services.lines->regular.SetValue(1);
    TakeTrace();
    auto run = RunSequence(LobbyLoadType::RegularLevelWin);
    // Runs up to the end of the mission stage, the last one before the tournament.
    for (int i = 0; i < 1200 && std::count(trace->begin(), trace->end(), "mission progress end") == 0; ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    // A full second is far longer than the 0.1 s pause between these stages, so a missing
    // tournament entry means that the open popup is holding the sequence back.
    StepSeconds(1.0);
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "tournament score"), 0);
    // Hiding the popup is all that is needed to let the sequence go on.
    AwaitFrames(Manager().HidePopupAsync<meta::RewardPopup>());
    AwaitFrames(run, 1200);
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "tournament score"), 1);
}

TEST_F(NextLevelTest, BigWinPausesHalfASecondAfterTheButtonEvenWhileBoosting) {
    Resolve<ui::IAnimationSpeedBooster>()->BoosAnimationSpeed();
    auto run = RunSequence(LobbyLoadType::BigLeveWin);
    for (int i = 0; i < 120 && std::count(trace->begin(), trace->end(), "regular appear skip") == 0; ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    // Nothing may follow the button in the same frame, since the pause comes directly after it.
    ASSERT_EQ(trace->back(), "regular appear skip");
    // The two checks close in on the half second from both sides: still running after 0.45 s,
    // finished after 0.55 s. Were the boost to skip this pause, the first check would fail.
    StepSeconds(0.45);
    EXPECT_FALSE(run.IsCompleted());
    StepSeconds(0.1);
    EXPECT_TRUE(run.IsCompleted());
}

TEST_F(NextLevelTest, NextLevelNumberAndHardFlagComeFromTheRegularLine) {
    services.lines->regular.SetValue(5);
    // The difficulty is keyed by the line's index, while the button shows the index plus one:
    // index 5 is level 6.
    services.configs->hard[5] = true;
    auto run = RunSequence(LobbyLoadType::AppStart);
    AwaitFrames(run);
    NextLevelPopup* popup = nullptr;
    ASSERT_TRUE(Manager().TryGetPopup(popup));
    EXPECT_EQ(popup->ChosenButton(), popup->hardNextLevelButton.Get());
    EXPECT_EQ(popup->ChosenButton()->NextLevel().Value(), 6);
}

TEST_F(NextLevelTest, AFailedDifficultyLookupCountsAsNotHard) {
    // Makes the difficulty lookup fail. The sequence must not fail with it and falls back to the
    // regular button.
    services.configs->fail = true;
    auto run = RunSequence(LobbyLoadType::AppStart);
    AwaitFrames(run);
    EXPECT_FALSE(run.IsFaulted());
    NextLevelPopup* popup = nullptr;
    ASSERT_TRUE(Manager().TryGetPopup(popup));
    EXPECT_EQ(popup->ChosenButton(), popup->regularNextLevelButton.Get());
}

TEST_F(NextLevelTest, AFailedSequenceStillOffersTheStartAndFreesTheClicks) {
    auto input = Resolve<ui::IUIInputSystem>();
    NextLevelPopup& shown = ShowPopup(engine::Task<bool>::FromResult(false));
    // A regular win begins with the content animation, so making it fail breaks the sequence in
    // its first stage.
    dynamic_cast<leveltest::TracedAnimation*>(shown.showContentAnimation.Get())->fail = true;
    auto& background = engine::GameObject::Create("Background");
    input->BlockAllClicksExcept(&background);
    int starts = 0;
    auto run = RunSequence(LobbyLoadType::RegularLevelWin, [&] { ++starts; });
    AwaitFrames(run);
    // The command deals with the failure itself, and its task ends normally.
    EXPECT_FALSE(run.IsFaulted());
    // After a failure the click limit is lifted altogether and not put back to the background, so
    // the player can reach the start button.
    EXPECT_EQ(input->TheOnlyClickableObject(), nullptr);
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "tournament start"), 0);
    // The later stages never ran, yet the button is there, visible and ready to be pressed.
    ASSERT_EQ(shown.ChosenButton(), shown.regularNextLevelButton.Get());
    EXPECT_TRUE(shown.IsNextLevelAppeared());
    EXPECT_TRUE(shown.ChosenButton()->GetGameObject().ActiveSelf());
    shown.ChosenButton()->StartLevel();
    // The click reaches the callback given to the sequence and not the empty one the popup was
    // first shown with.
    EXPECT_EQ(starts, 1);
}

TEST_F(NextLevelTest, ASecondRunMeanwhileIsLoggedAndRunsOn) {
    auto first = RunSequence(LobbyLoadType::AppStart);
    // Started while the first run is still under way. The second is not refused, and neither run
    // may break the other.
    auto second = RunSequence(LobbyLoadType::AnyLevelLose);
    AwaitFrames(first);
    AwaitFrames(second);
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_FALSE(second.IsFaulted());
    // Two entries show that both runs got as far as their last stage.
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "tournament start"), 2);
}

}  // namespace
}  // namespace level
