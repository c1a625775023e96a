// The next-level popup, its button and the two commands around it on a headless player: which
// button comes in and how (the 200 ms rule on both sides), a popup destroyed while it waits, the
// button acting once per show, the hide cases, and the sequence traces per lobby entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/TimeSpan.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/lobby/HideNextLevelPopupCommand.h"
#include "level/lobby/ShowNextLevelPopupCommand.h"
#include "tests/level/support/LobbyFixture.h"
#include "ui/input/IUIInputSystem.h"

namespace level {
namespace {

using Lines = std::vector<std::string>;

class NextLevelTest : public leveltest::LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        engine::Clock::SetFixed(engine::DateTime(2026, 12, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    }
    void TearDown() override {
        engine::Clock::ResetToSystem();
        LobbyFixture::TearDown();
    }

    NextLevelPopup& ShowPopup(engine::Task<bool> isHard, std::function<void()> onStart = {}) {
        NextLevelData data;
        data.NextLevelNumber = 7;
        data.IsNextLevelHardTask = std::move(isHard);
        data.OnStartLevelClicked = std::move(onStart);
        auto shown = Manager().ShowPopupAsync<NextLevelPopup, NextLevelData>(data);
        AwaitFrames(shown);
        return *shown.GetResult().Get();
    }

    engine::Task<> RunSequence(LobbyLoadType type, std::function<void()> onStart = {}) {
        ShowNextLevelPopupData data;
        data.LoadType = type;
        data.OnStartLevelClicked = std::move(onStart);
        return Resolve<framework::ICommandExecutor>()
            ->ExecuteAsync<ShowNextLevelPopupCommand, ShowNextLevelPopupData>(data);
    }
};

struct AppearCase {
    const char* name;
    bool isForce;
    bool isHard;
    // How long the difficulty takes, in milliseconds of the UTC clock.
    int lookupMilliseconds;
    Lines expected;
};

TEST_F(NextLevelTest, ButtonAppearanceTable) {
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
        EXPECT_FALSE(popup.regularNextLevelButton->GetGameObject().ActiveSelf());
        EXPECT_FALSE(popup.hardNextLevelButton->GetGameObject().ActiveSelf());
        TakeTrace();
        auto appear = popup.PlayShowNextLevelAnimation(c.isForce);
        engine::Clock::Advance(engine::TimeSpan::FromMilliseconds(c.lookupMilliseconds));
        difficulty.SetResult(c.isHard);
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
    engine::Object::Destroy(popup.GetGameObject());
    player.StepFrame(1.0 / 60.0);
    difficulty.SetResult(false);
    StepSeconds(0.5);
    EXPECT_TRUE(borders.IsCompleted());
    EXPECT_FALSE(borders.IsFaulted());
    EXPECT_TRUE(appear.IsCompleted());
    EXPECT_FALSE(appear.IsFaulted());
    EXPECT_EQ(finished, 0);
    subscription.Dispose();
}

TEST_F(NextLevelTest, ButtonStartsOncePerShowAndNotBeforeItsData) {
    int starts = 0;
    NextLevelPopup& popup = ShowPopup(engine::Task<bool>::FromResult(false), [&] { ++starts; });
    popup.regularNextLevelButton->StartLevel();
    EXPECT_EQ(starts, 0);
    AwaitFrames(popup.PlayShowNextLevelAnimation(true));
    popup.ChosenButton()->StartLevel();
    popup.ChosenButton()->StartLevel();
    EXPECT_EQ(starts, 1);
}

TEST_F(NextLevelTest, HideWithNoButtonEverChosenSkipsItsFade) {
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
    EXPECT_FALSE(booster->IsBoosting());

    // Unforced with the curtain already up: content fades, no second curtain, the popup hides.
    NextLevelPopup& popup = ShowPopup(engine::Task<bool>::FromResult(false));
    AwaitFrames(popup.PlayShowNextLevelAnimation(true));
    TakeTrace();
    auto hide = executor->ExecuteAsync<HideNextLevelPopupCommand>(HideNextLevelPopupPayload{false});
    AwaitFrames(hide);
    EXPECT_EQ(TakeTrace(),
              (Lines{"hide content", "hide content end", "regular disappear", "regular disappear end"}));
    EXPECT_FALSE(popup.IsActive());

    // Curtain gone: the content and the last chosen button fade, then the curtain closes.
    AwaitFrames(Manager().HidePopupAsync<CurtainPopup>());
    ShowPopup(engine::Task<bool>::FromResult(false));
    TakeTrace();
    booster->BoosAnimationSpeed();
    AwaitFrames(executor->ExecuteAsync<HideNextLevelPopupCommand>(HideNextLevelPopupPayload{false}));
    EXPECT_EQ(TakeTrace(), (Lines{"hide content", "hide content end", "regular disappear",
                                  "regular disappear end", "curtain close", "curtain close end"}));
    EXPECT_FALSE(booster->IsBoosting());
}

struct SequenceCase {
    const char* name;
    LobbyLoadType type;
    Lines expected;
};

TEST_F(NextLevelTest, SequenceTraces) {
    const SequenceCase cases[] = {
        {"app start",
         LobbyLoadType::AppStart,
         {"borders", "borders end", "content", "content end", "regular appear", "regular appear end",
          "tournament start"}},
        {"regular win",
         LobbyLoadType::RegularLevelWin,
         {"content", "content end", "borders", "borders end", "regular appear", "regular appear end",
          "tournament start"}},
        {"big win",
         LobbyLoadType::BigLeveWin,
         {"borders", "borders end", "content", "content end", "regular appear skip", "tournament start"}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TakeTrace();
        auto run = RunSequence(c.type);
        AwaitFrames(run);
        EXPECT_FALSE(run.IsFaulted());
        EXPECT_EQ(TakeTrace(), c.expected);
        AwaitFrames(Manager().HidePopupAsync<NextLevelPopup>());
    }
}

TEST_F(NextLevelTest, BigWinPausesHalfASecondAfterTheButtonEvenWhileBoosting) {
    Resolve<ui::IAnimationSpeedBooster>()->BoosAnimationSpeed();
    auto run = RunSequence(LobbyLoadType::BigLeveWin);
    for (int i = 0; i < 120 && trace->size() < 5; ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    ASSERT_EQ(trace->back(), "regular appear skip");
    StepSeconds(0.45);
    EXPECT_FALSE(run.IsCompleted());
    StepSeconds(0.1);
    EXPECT_TRUE(run.IsCompleted());
}

TEST_F(NextLevelTest, NextLevelNumberAndHardFlagComeFromTheRegularLine) {
    services.lines->regular.SetValue(4);
    services.configs->hard[4] = true;
    auto run = RunSequence(LobbyLoadType::AppStart);
    AwaitFrames(run);
    NextLevelPopup* popup = nullptr;
    ASSERT_TRUE(Manager().TryGetPopup(popup));
    EXPECT_EQ(popup->ChosenButton(), popup->hardNextLevelButton.Get());
    EXPECT_EQ(popup->ChosenButton()->NextLevel().Value(), 5);
}

TEST_F(NextLevelTest, AFailedDifficultyLookupCountsAsNotHard) {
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
    dynamic_cast<leveltest::TracedAnimation*>(shown.showContentAnimation.Get())->fail = true;
    auto& background = engine::GameObject::Create("Background");
    input->BlockAllClicksExcept(&background);
    int starts = 0;
    auto run = RunSequence(LobbyLoadType::RegularLevelWin, [&] { ++starts; });
    AwaitFrames(run);
    EXPECT_FALSE(run.IsFaulted());
    EXPECT_EQ(input->TheOnlyClickableObject(), nullptr);
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "tournament start"), 0);
    ASSERT_EQ(shown.ChosenButton(), shown.regularNextLevelButton.Get());
    EXPECT_TRUE(shown.IsNextLevelAppeared());
    EXPECT_TRUE(shown.ChosenButton()->GetGameObject().ActiveSelf());
    shown.ChosenButton()->StartLevel();
    EXPECT_EQ(starts, 1);
}

TEST_F(NextLevelTest, ASecondRunMeanwhileIsLoggedAndRunsOn) {
    auto first = RunSequence(LobbyLoadType::AppStart);
    auto second = RunSequence(LobbyLoadType::AnyLevelLose);
    AwaitFrames(first);
    AwaitFrames(second);
    EXPECT_FALSE(first.IsFaulted());
    EXPECT_FALSE(second.IsFaulted());
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "tournament start"), 2);
}

}  // namespace
}  // namespace level
