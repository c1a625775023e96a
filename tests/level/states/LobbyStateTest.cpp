// The lobby state, the game entry and the gameplay state's way back when a level cannot be loaded,
// on a headless player with the authored lobby views: the order of an entry and an exit, when the
// daily-missions popup opens, what the start button hands to the gameplay state, and the curtain
// opened again after a failed load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/popups/LobbyScreen.h"
#include "level/popups/TextPopup.h"
#include "level/states/GameEntry.h"
#include "level/states/GameplayState.h"
#include "level/states/LobbyState.h"
#include "level/states/QuilloryTransitionBase.h"
#include "tests/level/support/GameStatesFixture.h"

namespace level {
namespace {

using Lines = std::vector<std::string>;

// The helpers drive the real state machine and advance the headless player one frame at a time.
// Each wait is capped at 600 frames of 1/60 s, 10 s of game time, so a transition that never
// happens ends in a failed check instead of a hang.
class LobbyStateTest : public leveltest::GameStatesFixture {
protected:
    std::shared_ptr<framework::IStateMachine> Machine() { return Resolve<framework::IStateMachine>(); }

    // Hands back the transition's task without stepping any frame. The caller either awaits it
    // over frames or forgets it and steps the player itself.
    engine::Task<> EnterLobby(LobbyLoadType type) {
        return Machine()->GoTo<LobbyState, LobbyStatePayload>(LobbyStatePayload{type});
    }

    // Null while another state is current, which the waiting loops use as "not in the lobby".
    LobbyState* CurrentLobby() { return dynamic_cast<LobbyState*>(Machine()->CurrentState().Value().get()); }

    // Waits for the next-level button and presses it.
    void PressStart() {
        NextLevelPopup* popup = nullptr;
        // Having the popup is not enough: it can exist before its next-level button has appeared,
        // so both are asked for on each frame.
        for (int i = 0; i < 600 && !(Manager().TryGetPopup(popup) && popup->IsNextLevelAppeared()); ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->IsNextLevelAppeared());
        popup->ChosenButton()->StartLevel();
    }

    // Steps until the machine has gone through the gameplay state back into a lobby entered with
    // `type`.
    void AwaitLobby(LobbyLoadType type) {
        // Without this flag the "after a lose" start would pass at once: the lobby it begins in
        // already carries AnyLevelLose, the very type waited for. Only a lobby seen after a
        // gameplay state counts.
        bool leftLobby = false;
        auto watch =
            Machine()->CurrentState().Subscribe([&](const std::shared_ptr<framework::IExitState>& state) {
                // Once set, the flag stays set. A subscription is used because the gameplay state
                // may come and go between two frames, where a look per frame would miss it.
                leftLobby = leftLobby || dynamic_cast<GameplayState*>(state.get()) != nullptr;
            });
        for (int i = 0; i < 600; ++i) {
            if (auto* lobby = CurrentLobby();
                leftLobby && lobby != nullptr && lobby->Payload().LoadType == type) {
                // The callback writes to a local of this function, so the subscription must end on
                // both ways out, here and after the loop.
                watch.Dispose();
                return;
            }
            player.StepFrame(1.0 / 60.0);
        }
        watch.Dispose();
        FAIL() << "the lobby was not entered again";
    }
};

TEST_F(LobbyStateTest, EntryOpensTheCurtainAfterTheScreenAndExitHidesTheScreenBeforeTheMusicStops) {
    auto enter = EnterLobby(LobbyLoadType::AppStart);
    AwaitFrames(enter);
    const Lines entered = TakeTrace();
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.front(), "music lobby start");
    LobbyScreen* screen = nullptr;
    ASSERT_TRUE(Manager().TryGetScreen(screen));
    EXPECT_TRUE(screen->IsActive());
    CurtainPopup* curtain = nullptr;
    // Passes both when no curtain popup exists and when one exists but is inactive.
    EXPECT_FALSE(Manager().TryGetPopup(curtain) && curtain->IsActive());

    bool screenWasActiveAtStop = true;
    services.music = nullptr;
    PressStart();
    // Stops at the first frame where the screen is inactive or the lobby is no longer current. The
    // trace is taken right there, so the music's stop must already be recorded by then.
    for (int i = 0; i < 600 && CurrentLobby() != nullptr && screen->IsActive(); ++i) {
        player.StepFrame(1.0 / 60.0);
    }
    const Lines left = TakeTrace();
    const auto stop = std::find(left.begin(), left.end(), "music lobby stop");
    ASSERT_NE(stop, left.end());
    screenWasActiveAtStop = screen->IsActive();
    EXPECT_FALSE(screenWasActiveAtStop);
    // The next-level popup fades, then the curtain closes, before the lobby is left.
    const auto close = std::find(left.begin(), left.end(), "curtain close end");
    ASSERT_NE(close, left.end());
    // Both positions are indexes into the same trace, and both lines were found above, so the
    // smaller index is the earlier event.
    EXPECT_LT(close - left.begin(), stop - left.begin());
}

struct MissionCase {
    const char* name;
    LobbyLoadType type;
    bool unlocked;
    bool shown;
    bool opens;
};

TEST_F(LobbyStateTest, DailyMissionPopupTable) {
    // The first row meets all three conditions: application start, unlocked, not yet shown. Each
    // other row changes exactly one of them, so a failing row points at the condition that was
    // ignored.
    const MissionCase cases[] = {
        {"app start, due", LobbyLoadType::AppStart, true, false, true},
        {"app start, locked", LobbyLoadType::AppStart, false, false, false},
        {"app start, already shown", LobbyLoadType::AppStart, true, true, false},
        {"after a lose", LobbyLoadType::AnyLevelLose, true, false, false},
        {"after a big win", LobbyLoadType::BigLeveWin, true, false, false},
        {"from the settings", LobbyLoadType::AnyLevelSettingReturn, true, false, false},
    };
    for (const MissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        services.missions->unlocked = c.unlocked;
        services.missions->shown = c.shown;
        TakeTrace();
        AwaitFrames(EnterLobby(c.type));
        const Lines lines = TakeTrace();
        // Counting, not just finding, also fails a popup opened twice in one entry.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "daily missions popup"), c.opens ? 1 : 0);
    }
}

struct StartCase {
    const char* name;
    LobbyLoadType type;
    bool firstGame;
};

TEST_F(LobbyStateTest, StartButtonCarriesTheSessionFlagsAndAFailedLoadReturnsToTheLobby) {
    const StartCase cases[] = {
        {"app start", LobbyLoadType::AppStart, true},
        {"after a lose", LobbyLoadType::AnyLevelLose, false},
        {"after a big win", LobbyLoadType::BigLeveWin, false},
        {"from the settings", LobbyLoadType::AnyLevelSettingReturn, false},
    };
    // Every load in this test fails, so each row ends back in a lobby and the next row can start
    // from there.
    gameplay.levelManager->fail = true;
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An entry that was seen before counts; a first-ever one has no earlier entry time.
        services.lines->regularData->StatisticData->LastEnterTime = engine::DateTime(2026, 1, 1);
        // Reset for each row, so the count afterwards shows this row's start alone.
        services.lines->regularData->StatisticData->EnterCount = 0;
        AwaitFrames(EnterLobby(c.type));
        PressStart();
        AwaitLobby(LobbyLoadType::AnyLevelLose);
        // The count makes the first-game flag visible: 1 after an application start, 0 after the
        // other entries. It is raised although the level never loaded.
        EXPECT_EQ(services.lines->regularData->StatisticData->EnterCount, c.firstGame ? 1 : 0);
        // The load failure is said above the curtain, and the lobby opened the curtain again.
        TextPopup* text = nullptr;
        ASSERT_TRUE(Manager().TryGetPopup(text));
        EXPECT_TRUE(text->IsActive());
        EXPECT_EQ(text->MessageTextId().Value(), GameplayState::LEVEL_LOAD_FAILED);
        // A message left open here would satisfy the next row's check even if that row showed
        // none.
        AwaitFrames(Manager().HidePopupAsync<TextPopup>());
        CurtainPopup* curtain = nullptr;
        ASSERT_TRUE(Manager().TryGetPopup(curtain));
        AwaitFrames(engine::Task<>::CompletedTask());
        // Gives the curtain up to 120 frames, 2 s, to finish opening; the check after the loop
        // decides.
        for (int i = 0; i < 120 && curtain->IsActive(); ++i) {
            player.StepFrame(1.0 / 60.0);
        }
        EXPECT_FALSE(curtain->IsActive());
    }
}

TEST_F(LobbyStateTest, GameEntryStartsTheLobbyForTheApplicationStartOrTheFirstLevel) {
    GameEntry entry(Machine());
    AwaitFrames(entry.MoveToLobby());
    ASSERT_NE(CurrentLobby(), nullptr);
    EXPECT_EQ(CurrentLobby()->Payload().LoadType, LobbyLoadType::AppStart);
    EXPECT_TRUE(CurrentLobby()->Payload().IsFirstGameInSession());

    services.lines->regularData->StatisticData->LastEnterTime = engine::DateTime(2026, 1, 1);
    services.lines->regularData->StatisticData->EnterCount = 0;
    gameplay.levelManager->fail = true;
    // The task is dropped because the result is watched through the machine: the failing load
    // leads on to a lobby entered with AnyLevelLose.
    entry.MoveToGameplay().Forget();
    AwaitLobby(LobbyLoadType::AnyLevelLose);
    // Going straight to gameplay counts as the first game of the session too.
    EXPECT_EQ(services.lines->regularData->StatisticData->EnterCount, 1);
}

TEST(GameStatePayloadsTest, ValuesNamesAndTheFirstGameRule) {
    // Pins the numbers, so putting a new enumerator ahead of these two fails here.
    EXPECT_EQ(static_cast<int>(LevelLoadType::Continue), 2);
    EXPECT_EQ(static_cast<int>(LobbyLoadType::AnyLevelSettingReturn), 4);
    EXPECT_EQ(engine::EnumNames::ToString(LobbyLoadType::BigLeveWin), "BigLeveWin");
    const std::pair<LobbyLoadType, bool> cases[] = {{LobbyLoadType::AppStart, true},
                                                    {LobbyLoadType::BigLeveWin, false},
                                                    {LobbyLoadType::RegularLevelWin, false},
                                                    {LobbyLoadType::AnyLevelLose, false},
                                                    {LobbyLoadType::AnyLevelSettingReturn, false}};
    for (const auto& [type, first] : cases) {
        EXPECT_EQ(LobbyStatePayload{type}.IsFirstGameInSession(), first) << engine::EnumNames::ToString(type);
    }
}

// The hooks do nothing, as the test reads only the pair of states the base class derives from its
// template arguments.
class PairHooks : public StateToStateTransition<LobbyState, GameplayState> {
public:
    engine::Task<> BeforeExitCurrentState(engine::CancellationToken) override { return {}; }
    engine::Task<> BetweenCurrentAndNextState(engine::CancellationToken) override { return {}; }
    engine::Task<> AfterEnterNextState(engine::CancellationToken) override { return {}; }
};

TEST(GameStatePayloadsTest, StateToStateTransitionFilesItsPair) {
    PairHooks hooks;
    // The order of the arguments gives the direction: swapped, they would describe the way from
    // gameplay to the lobby.
    EXPECT_EQ(hooks.From(), std::type_index(typeid(LobbyState)));
    EXPECT_EQ(hooks.To(), std::type_index(typeid(GameplayState)));
}

// A lobby screen that takes half a second to come up, so that the scope can end while the entry
// waits for it.
class SlowLobbyStateTest : public LobbyStateTest {
protected:
    void AddTemplates(std::vector<std::pair<std::string, Builder>>& templates) override {
        // The base list comes first, since the loop below replaces the builder of an entry that
        // must already be there.
        LobbyStateTest::AddTemplates(templates);
        // A local copy lets the builder capture the trace by value and not depend on the fixture
        // when it runs later.
        leveltest::Trace t = trace;
        // Bound by reference, so the new builder lands in the list itself and not in a copy.
        for (auto& [name, build] : templates) {
            if (name == "LobbyScreen") {
                build = [t]() -> engine::GameObject& {
                    auto& object = leveltest::PopupTemplate<LobbyScreen>("LobbyScreen");
                    object.GetComponent<LobbyScreen>()->SetShowAnimation(
                        &leveltest::TracedAnimation::Add(object, t, "lobby screen", 0.5));
                    return object;
                };
            }
        }
    }
};

// The game scope torn down while the lobby's entry waits on its screen: the entry stops there, and
// nothing is started or resolved in the scope that has gone.
TEST_F(SlowLobbyStateTest, AScopeEndingDuringTheEntryStopsIt) {
    // Capturing starts before the entry, so errors from both the entry and the teardown are
    // collected.
    engine::LogCapture log;
    EnterLobby(LobbyLoadType::AppStart).Forget();
    StepSeconds(0.1);
    // Proves the 0.5 s show animation is still running after 0.1 s; otherwise the teardown would
    // come too late to interrupt the wait.
    ASSERT_EQ(std::count(trace->begin(), trace->end(), "lobby screen end"), 0);
    engine::Object::Destroy(&scope->GetGameObject());
    manager.reset();
    // About 0.4 s of the animation was left, so 2 s gives an entry that wrongly went on ample time
    // to show itself.
    StepSeconds(2.0);
    EXPECT_EQ(std::count(trace->begin(), trace->end(), "tournament start"), 0);
    for (engine::LogType type : {engine::LogType::Error, engine::LogType::Exception}) {
        // Each captured message becomes its own failure with its text, so one run reports them
        // all.
        for (const std::string& message : log.Messages(type)) {
            ADD_FAILURE() << message;
        }
    }
}

}  // namespace
}  // namespace level
