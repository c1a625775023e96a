// The gameplay and regular-win states on a headless player with recording stand-ins and the real
// level model: the order of an entry and of the start of play, which entries count, show an
// interstitial or a countdown and what the clock gets, the end of the level (the line advanced
// before the win state; the subscription gone after the exit), a continued level that was already
// won, the win popup and the next-level sequence over it with only its background taking taps,
// and that a broken step gives input back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/messaging/MessageBroker.h"
#include "level/hud/GameplayHud.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/popups/CounterPopup.h"
#include "level/states/GameplayState.h"
#include "level/states/LobbyState.h"
#include "level/states/RegularLevelWinState.h"
#include "tests/level/support/GameStatesFixture.h"
#include "ui/animation/IAnimationSpeedBooster.h"
#include "ui/input/IUIInputSystem.h"

namespace level {
namespace {

using Lines = std::vector<std::string>;

// The index of the first `line` in `lines`, or -1.
long IndexOf(const Lines& lines, const std::string& line) {
    auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : static_cast<long>(found - lines.begin());
}

class GameplayStateTest : public leveltest::GameStatesFixture {
protected:
    std::shared_ptr<framework::IStateMachine> Machine() { return Resolve<framework::IStateMachine>(); }

    template <class T>
    T* Current() {
        return dynamic_cast<T*>(Machine()->CurrentState().Value().get());
    }

    static GameplayStatePayload Payload(LevelType type, LevelLoadType load, bool first = false,
                                        bool fromLobby = false) {
        GameplayStatePayload payload;
        payload.LevelType = type;
        payload.LoadType = load;
        payload.IsFirstGameInSession = first;
        payload.IsFromLobbySession = fromLobby;
        return payload;
    }

    // Enters the gameplay state and steps until its start of play is over (the camera zoomed in).
    void Play(const GameplayStatePayload& payload) {
        auto enter = Machine()->GoTo<GameplayState, GameplayStatePayload>(payload);
        AwaitFrames(enter);
        ASSERT_TRUE(enter.IsCompletedSuccessfully());
        for (int i = 0; i < 600 && std::find(trace->begin(), trace->end(), "zoom in") == trace->end(); ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        ASSERT_NE(IndexOf(*trace, "zoom in"), -1);
    }

    void FindAll() {
        for (std::int32_t id = 0; id < gameplay.model->RequiredItemsCount().Value(); ++id) {
            gameplay.model->CollectItem(id, 0.0f).Forget();
        }
    }

    GameplayHud* Hud() {
        GameplayHud* hud = nullptr;
        Manager().TryGetScreen(hud);
        return hud;
    }
};

TEST_F(GameplayStateTest, EntryLoadsThenStartsPlayWithInputOffUntilTheHudIsUp) {
    services.configs->hard[0] = true;
    auto enter = Machine()->GoTo<GameplayState, GameplayStatePayload>(
        Payload(LevelType::Regular, LevelLoadType::Load, false, true));
    AwaitFrames(enter);
    // The state counts as entered once the level is loaded; the start of play has begun by then
    // and goes on by itself.
    EXPECT_EQ(TakeTrace(), (Lines{"music gameplay start", "load level 0", "interaction off"}));
    EXPECT_EQ(Hud(), nullptr);
    for (int i = 0; i < 120 && IndexOf(*trace, "zoom in") == -1; ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    EXPECT_EQ(TakeTrace(), (Lines{"interaction on", "zoom in"}));
    ASSERT_NE(Hud(), nullptr);
    EXPECT_TRUE(Hud()->IsActive());
    EXPECT_TRUE(Hud()->IsLevelHard().Value());
    EXPECT_EQ(gameplay.interaction->disabled, 0);
}

struct EntryCase {
    const char* name;
    LevelType type;
    LevelLoadType load;
    bool fromLobby;
    bool bigTutorialDone;
    bool mainTutorialDone;
    bool firstGame;
    bool interstitial;
    bool countdown;
    const char* clock;  // the timer's start, or "" for none
    bool loads;
};

TEST_F(GameplayStateTest, EntryTable) {
    const EntryCase cases[] = {
        {"regular from the lobby", LevelType::Regular, LevelLoadType::Load, true, true, true, true, false,
         false, "", true},
        {"regular after a win", LevelType::Regular, LevelLoadType::Load, false, true, true, false, true,
         false, "", true},
        {"regular restart", LevelType::Regular, LevelLoadType::Restart, false, true, true, false, true, false,
         "", true},
        {"regular continue", LevelType::Regular, LevelLoadType::Continue, false, true, true, false, true,
         false, "", false},
        {"regular during the main tutorial", LevelType::Regular, LevelLoadType::Load, false, true, false,
         true, true, false, "", true},
        {"big load", LevelType::Big, LevelLoadType::Load, true, true, true, true, true, true,
         "timer start 240", true},
        {"big load before its tutorial", LevelType::Big, LevelLoadType::Load, false, false, true, false,
         false, true, "timer start 240", true},
        {"big restart", LevelType::Big, LevelLoadType::Restart, false, true, true, false, true, false,
         "timer start 240", true},
        {"big continue", LevelType::Big, LevelLoadType::Continue, false, true, true, false, true, false,
         "timer start 60", false},
    };
    services.configs->hard[0] = true;
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        gameplay.tutorials->bigLevelGameplayCompleted = c.bigTutorialDone;
        gameplay.tutorials->mainCompleted = c.mainTutorialDone;
        auto line = services.lines->GetLevelData(c.type);
        line->StatisticData->LastEnterTime = engine::DateTime(2026, 1, 1);
        line->StatisticData->EnterCount = 0;
        TakeTrace();
        bool countdownShown = false;
        auto shown = Manager().OnPopupShown().Subscribe([&](ui::UIPopup* popup) {
            countdownShown = countdownShown || dynamic_cast<CounterPopup*>(popup);
        });
        const std::int64_t before = engine::Time::FrameCount();
        Play(Payload(c.type, c.load, c.firstGame, c.fromLobby));
        shown.Dispose();
        const Lines lines = TakeTrace();
        EXPECT_EQ(IndexOf(lines, "interstitial") != -1, c.interstitial);
        EXPECT_EQ(IndexOf(lines, "music gameplay start") != -1, c.mainTutorialDone);
        EXPECT_EQ(countdownShown, c.countdown);
        EXPECT_EQ(std::string(c.clock).empty()
                      ? IndexOf(lines, "timer start 240") == -1 && IndexOf(lines, "timer start 60") == -1
                      : IndexOf(lines, c.clock) != -1,
                  true);
        EXPECT_EQ(IndexOf(lines, "load level 0") != -1, c.loads);
        EXPECT_EQ(line->StatisticData->EnterCount, c.firstGame ? 1 : 0);
        // The hard badge is for regular levels only.
        ASSERT_NE(Hud(), nullptr);
        EXPECT_EQ(Hud()->IsLevelHard().Value(), c.type == LevelType::Regular);
        if (c.countdown) {
            // 3, 2, 1 run after the curtain starts to open, 0.6 s each.
            EXPECT_GE(engine::Time::FrameCount() - before, 100);
        }
        // Leave for the lobby, so the next case enters afresh.
        AwaitFrames(
            Machine()->GoTo<LobbyState, LobbyStatePayload>(LobbyStatePayload{LobbyLoadType::AnyLevelLose}));
    }
}

TEST_F(GameplayStateTest, ACompleteLevelAdvancesItsLineBeforeTheWinStateAndExitEndsTheSubscription) {
    Play(Payload(LevelType::Regular, LevelLoadType::Load));
    auto line = services.lines->regularData;
    ASSERT_EQ(line->CurrentLevel(), 0);
    std::int32_t levelAtWinEntry = -1;
    auto watch =
        Machine()->CurrentState().Subscribe([&](const std::shared_ptr<framework::IExitState>& state) {
            if (dynamic_cast<RegularLevelWinState*>(state.get()) != nullptr) {
                levelAtWinEntry = line->CurrentLevel();
            }
        });
    TakeTrace();
    FindAll();
    watch.Dispose();
    // The end is handled inside the find that ended the level: the clock stops, the state is left.
    const Lines ended = TakeTrace();
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.front(), "timer stop");
    EXPECT_EQ(levelAtWinEntry, 1);
    EXPECT_NE(Current<RegularLevelWinState>(), nullptr);
    // The exit stopped the clock again and hid the HUD; a late end message is not handled again.
    EXPECT_NE(IndexOf(ended, "music gameplay stop"), -1);
    EXPECT_EQ(std::count(ended.begin(), ended.end(), "timer stop"), 2);
    Resolve<engine::IPublisher<meta::EndLevelMsg>>()->Publish(
        meta::EndLevelMsg(meta::LevelResultType::Complete, gameplay.model->CurrentConfig(), line));
    EXPECT_EQ(line->CurrentLevel(), 1);
}

TEST_F(GameplayStateTest, AContinuedLevelWhoseLastPetWasFoundWhileLostIsWonAfterItsPause) {
    Play(Payload(LevelType::Regular, LevelLoadType::Load));
    gameplay.model->CollectItem(0, 0.0f).Forget();
    // Lost: the state is left; a booster's finds land meanwhile and end nothing.
    AwaitFrames(
        Machine()->GoTo<LobbyState, LobbyStatePayload>(LobbyStatePayload{LobbyLoadType::AnyLevelLose}));
    FindAll();
    EXPECT_FLOAT_EQ(gameplay.model->NormalizedProgress().Value(), 1.0f);
    ASSERT_EQ(services.lines->regularData->CurrentLevel(), 0);
    TakeTrace();
    auto enter = Machine()->GoTo<GameplayState, GameplayStatePayload>(
        Payload(LevelType::Regular, LevelLoadType::Continue));
    // Nothing loads; the pause is 0.3 s of game time.
    StepSeconds(0.25);
    EXPECT_FALSE(enter.IsCompleted());
    StepSeconds(0.1);
    EXPECT_TRUE(enter.IsCompleted());
    for (int i = 0; i < 120 && Current<RegularLevelWinState>() == nullptr; ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    EXPECT_NE(Current<RegularLevelWinState>(), nullptr);
    EXPECT_EQ(services.lines->regularData->CurrentLevel(), 1);
    EXPECT_EQ(IndexOf(TakeTrace(), "load level 0"), -1);
}

TEST_F(GameplayStateTest, ABrokenStartOfPlayLogsAndGivesInputBack) {
    services.configs->hold = true;
    auto enter = Machine()->GoTo<GameplayState, GameplayStatePayload>(
        Payload(LevelType::Regular, LevelLoadType::Continue));
    AwaitFrames(enter);
    StepSeconds(0.2);
    EXPECT_EQ(gameplay.interaction->disabled, 1);
    engine::LogCapture log;
    services.configs->pending.SetException(
        std::make_exception_ptr(engine::InvalidOperationException("the config broke")));
    StepSeconds(0.1);
    EXPECT_EQ(gameplay.interaction->disabled, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Failed to start level 'Level_0': the config broke"));
}

class RegularWinTest : public GameplayStateTest {
protected:
    // Plays a level to its win and returns the trace from the find on.
    void Win() {
        Play(Payload(LevelType::Regular, LevelLoadType::Load));
        TakeTrace();
        FindAll();
    }
    WinPopup* Popup() {
        WinPopup* popup = nullptr;
        Manager().TryGetPopup(popup);
        return popup;
    }
};

TEST_F(RegularWinTest, WinPopupPlaysWithInputOffThenTheSequenceTakesOnlyTheBackgroundsTaps) {
    Win();
    auto input = Resolve<ui::IUIInputSystem>();
    NextLevelPopup* next = nullptr;
    engine::GameObject* onlyDuringSequence = nullptr;
    for (int i = 0; i < 600 && !(Manager().TryGetPopup(next) && next->IsNextLevelAppeared()); ++i) {
        if (next != nullptr && onlyDuringSequence == nullptr) {
            onlyDuringSequence = input->TheOnlyClickableObject();
        }
        player.StepFrame(1.0 / 60.0);
    }
    ASSERT_NE(next, nullptr);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(onlyDuringSequence, Popup()->BackgroundObject());
    for (int i = 0; i < 60 && input->TheOnlyClickableObject() != nullptr; ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    EXPECT_EQ(input->TheOnlyClickableObject(), nullptr);
    const Lines lines = TakeTrace();
    const long off = IndexOf(lines, "interaction off");
    const long post = IndexOf(lines, "win post show");
    const long clean = IndexOf(lines, "win clean content");
    const long on = IndexOf(lines, "interaction on");
    const long borders = IndexOf(lines, "borders");
    ASSERT_NE(off, -1);
    EXPECT_LT(off, post);
    // The content clears only after the confetti (1.5 s and 0.3 s) has ended too.
    EXPECT_LT(IndexOf(lines, "win post show end"), clean);
    EXPECT_LT(clean, on);
    EXPECT_LT(on, borders);
    EXPECT_EQ(gameplay.interaction->disabled, 0);
}

TEST_F(RegularWinTest, TappingTheBackgroundHurriesAndTheStartButtonLeadsIntoTheNextLevel) {
    Win();
    for (int i = 0; i < 30 && Popup() == nullptr; ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    ASSERT_NE(Popup(), nullptr);
    auto booster = Resolve<ui::IAnimationSpeedBooster>();
    EXPECT_FALSE(booster->IsBoosting());
    Popup()->ClickBackground();
    EXPECT_TRUE(booster->IsBoosting());

    NextLevelPopup* next = nullptr;
    for (int i = 0; i < 600 && !(Manager().TryGetPopup(next) && next->IsNextLevelAppeared()); ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    ASSERT_TRUE(next != nullptr && next->IsNextLevelAppeared());
    AwaitFrames(engine::Task<>::CompletedTask());
    TakeTrace();
    next->ChosenButton()->StartLevel();
    for (int i = 0; i < 600 && IndexOf(*trace, "zoom in") == -1; ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    const Lines lines = TakeTrace();
    // Leaving: the win popup's pre-hide, the next-level popup closes behind the curtain; then the
    // next level (not from the lobby, so it may show an interstitial) loads.
    const long preHide = IndexOf(lines, "win pre hide");
    const long curtain = IndexOf(lines, "curtain close end");
    const long interstitial = IndexOf(lines, "interstitial");
    const long load = IndexOf(lines, "load level 1");
    ASSERT_NE(preHide, -1);
    EXPECT_LT(preHide, curtain);
    EXPECT_LT(curtain, interstitial);
    EXPECT_LT(interstitial, load);
    EXPECT_FALSE(booster->IsBoosting());
    EXPECT_NE(Current<GameplayState>(), nullptr);
    EXPECT_FALSE(Popup()->IsActive());
}

TEST_F(RegularWinTest, ABrokenWinAnimationStillGivesInputBackAndTheStartButton) {
    Win();
    for (int i = 0; i < 30 && Popup() == nullptr; ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    ASSERT_NE(Popup(), nullptr);
    // It is playing already; it breaks when its time is up.
    dynamic_cast<leveltest::TracedAnimation*>(Popup()->postShowAnimation.Get())->fail = true;
    engine::LogCapture log;
    NextLevelPopup* next = nullptr;
    for (int i = 0; i < 600 && !(Manager().TryGetPopup(next) && next->IsNextLevelAppeared()); ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    ASSERT_NE(next, nullptr);
    StepSeconds(0.5);
    EXPECT_TRUE(next->IsNextLevelAppeared());
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Failed to play the win popup: animation 'win post show' broke"));
    EXPECT_EQ(gameplay.interaction->disabled, 0);
    EXPECT_EQ(Resolve<ui::IUIInputSystem>()->TheOnlyClickableObject(), nullptr);
}

}  // namespace
}  // namespace level
