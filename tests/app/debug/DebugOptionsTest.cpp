// The debug options against the real game scope on the headless player: moving the level line,
// loading a level from the lobby and refusing level 0, finishing a level around a highlighted pet
// and while a handler queries the model, drawing the touch circles, adding boosters, the test
// scene toggle and the ad options.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/debug/DebugConsole.h"
#include "app/debug/DebugOptions.h"
#include "engine/messaging/ISubscriber.h"
#include "engine/messaging/MessageBroker.h"
#include "engine/scene/Scenes.h"
#include "level/lobby/NextLevelPopup.h"
#include "level/states/GameplayState.h"
#include "level/states/LobbyState.h"
#include "level/view/ClickableRadiusDrawer.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/boosters/LevelMessages.h"
#include "tests/app/debug/DebugOptionsFixture.h"
#include "ui/core/IUIManager.h"

namespace app {
namespace {

// Drives one DebugOptions object against a built game scene on the headless player. A test sets
// its public fields or calls a method, steps frames where the effect needs time, and then reads
// the outcome from the level line, the model, the state machine, the log or the recorded ads.
// Tests that look at pets call LoadCurrentLevel first. Those that count level ends call WatchEnds
// before anything that could end the level, since the list of ends fills only while that
// subscription lives.
class DebugOptionsTest : public testing::DebugOptionsFixture {
protected:
    std::shared_ptr<framework::IStateMachine> Machine() { return Get<framework::IStateMachine>(); }
    std::shared_ptr<level::ILevelModel> Model() { return Get<level::ILevelModel>(); }
    // Keeps the model's own iteration order, which the expectations read as pet ids 0, 1 and 2.
    std::vector<bool> Found() {
        std::vector<bool> found;
        for (const auto& item : *Model()) {
            found.push_back(item->IsFound().Value());
        }
        return found;
    }
    int Ends() { return static_cast<int>(ends.size()); }
    void WatchEnds() {
        endWatch = Get<engine::ISubscriber<meta::EndLevelMsg>>()->Subscribe(
            [this](const meta::EndLevelMsg& message) { ends.push_back(message.ResultType()); });
    }
    void TearDown() override {
        // The handler writes to this object's list, so it is detached before the scene is torn
        // down. In a test that never called WatchEnds this disposes a default-made handle.
        endWatch.Dispose();
        DebugOptionsFixture::TearDown();
    }

    DebugOptions options;
    std::vector<meta::LevelResultType> ends;
    engine::Disposable endWatch;
};

TEST_F(DebugOptionsTest, PassedLevelsMoveTheLineWithoutGoingBelowZeroAndResetItsProgress) {
    struct Row {
        std::int32_t from;
        std::int32_t count;
        std::int32_t to;
    };
    // 3 - 5 would be -2 and stops at 0, while 3 + 2 gives 5 although the fixture only sets up
    // levels 0 to 3, so this option applies no upper limit. The last row leaves the level where it
    // was, and progress must still be cleared.
    for (const Row& row : {Row{3, -5, 0}, Row{3, 2, 5}, Row{0, -1, 0}}) {
        SCOPED_TRACE(std::to_string(row.from) + " + " + std::to_string(row.count));
        auto line = Line();
        line->SetCurrentLevel(row.from);
        // Put in anew for each row; without it the check for an empty set would pass even if
        // nothing were reset.
        line->ProgressData->FoundPetIds->Add(1);
        options.AddPassedLevelsCount(row.count);
        EXPECT_EQ(line->CurrentLevel(), row.to);
        EXPECT_TRUE(line->ProgressData->FoundPetIds->empty());
        EXPECT_EQ(Machine()->CurrentState().Value(), nullptr) << "no level is loaded";
    }
}

TEST_F(DebugOptionsTest, LoadLevelFromTheLobbyGoesStraightToTheLevelAndLevelZeroIsRefused) {
    engine::LogCapture run(false);
    auto enter = Machine()->GoTo<level::LobbyState, level::LobbyStatePayload>(level::LobbyStatePayload{});
    ASSERT_TRUE(StepUntil([&] { return enter.IsCompleted(); }));
    level::NextLevelPopup* popup = nullptr;
    // The popup can exist before it is shown, so both conditions are awaited. The pointer filled
    // in here is used again after both load attempts.
    ASSERT_TRUE(StepUntil([&] { return Get<ui::IUIManager>()->TryGetPopup(popup) && popup->IsActive(); }));

    {
        engine::LogCapture log;
        options.LevelNumber = 0;
        options.LoadLevel();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "level numbers start at 1"));
    }
    // Gives a load that was started in spite of the refusal a frame in which to show itself.
    player.StepFrame();
    EXPECT_EQ(Line()->CurrentLevel(), 0);
    EXPECT_TRUE(popup->IsActive()) << "a refused load changes nothing";

    std::vector<std::string> states;
    // Subscribing delivers the current state at once, so the lobby becomes entry 0 and the first
    // real change entry 1.
    auto watch =
        Machine()->CurrentState().Subscribe([&](const std::shared_ptr<framework::IExitState>& state) {
            states.push_back(dynamic_cast<level::GameplayState*>(state.get()) != nullptr ? "gameplay"
                             : dynamic_cast<level::LobbyState*>(state.get()) != nullptr  ? "lobby"
                                                                                         : "other");
            // Checked inside the handler, at the moment of the switch: a check after the wait
            // would also pass if the popup were hidden too late.
            if (states.size() == 2) {
                EXPECT_FALSE(popup->IsActive()) << "the next-level popup is hidden before the level";
            }
        });
    Line()->ProgressData->FoundPetIds->Add(2);
    options.LevelNumber = 3;
    {
        engine::LogCapture log;
        options.LoadLevel();
        EXPECT_TRUE(log.Contains(engine::LogType::Info, "[DBG] Loading level 3 of the Regular line"));
    }
    // The option counts levels from 1 and the line from 0, so level 3 is stored as 2.
    EXPECT_EQ(Line()->CurrentLevel(), 2);
    EXPECT_TRUE(Line()->ProgressData->FoundPetIds->empty());
    ASSERT_TRUE(StepUntil([&] { return states.size() >= 2; }));
    watch.Dispose();
    EXPECT_EQ(states[0], "lobby");
    EXPECT_EQ(states[1], "gameplay") << "no second trip through the lobby";
    // The lobby's sequence loses its popup to the load, so it gets another second in which a
    // failure could still be logged.
    StepSeconds(1.0);
    EXPECT_FALSE(run.Contains(engine::LogType::Error, "Failed to play the next-level sequence"));
}

TEST_F(DebugOptionsTest, CompleteLevelLeavesAHighlightedPetSoTheLevelStaysOpen) {
    LoadCurrentLevel();
    WatchEnds();
    Model()->HighlightItem(1, 0.0f).Forget();
    options.CompleteLevel();
    player.StepFrame();
    // Pet 1 is highlighted and therefore skipped, while 0 and 2 are collected. The level ends only
    // when all three are found, so no end message may have come yet.
    EXPECT_EQ(Found(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Ends(), 0);
    // Collects the last pet through the model itself. The end is counted without stepping a frame,
    // so the message is sent within this call.
    Model()->CollectItem(1, 0.0f).Forget();
    EXPECT_EQ(Ends(), 1);
}

TEST_F(DebugOptionsTest, CompleteLevelCollectsEveryPetWhileAHandlerQueriesTheModel) {
    LoadCurrentLevel();
    WatchEnds();
    // One list of hidden ids for each collect, taken while CompleteLevel is still walking over the
    // pets.
    std::vector<std::vector<std::int32_t>> seen;
    auto model = Model();
    // What answers each collect asks for the hidden ids again, as boosters and tutorials do.
    engine::Disposable query = model->OnCollectedStarted().Subscribe(
        [&](const std::int32_t&) { seen.push_back(model->GetAllHiddenItemIds()); });
    options.CompleteLevel();
    query.Dispose();
    EXPECT_EQ(Found(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Ends(), 1) << "the last collect ends the level inside the call";
    // The second collect's query shrinks the model's own list of ids below the three being walked.
    ASSERT_EQ(seen.size(), 3u);
    // The notification comes before the pet counts as found: when pet 1 is being collected, pet 0
    // has left the list but 1 is still in it.
    EXPECT_EQ(seen[1], (std::vector<std::int32_t>{1, 2}));
}

TEST_F(DebugOptionsTest, CompleteLevelSlowWaitsATenthOfASecondBetweenPets) {
    LoadCurrentLevel();
    WatchEnds();
    options.CompleteLevelSlow();
    // The first pet is collected inside the call, before any time passes; the waits come between
    // pets.
    EXPECT_EQ(Found(), (std::vector<bool>{true, false, false}));
    StepSeconds(0.05);
    EXPECT_EQ(Found(), (std::vector<bool>{true, false, false}));
    // Now 0.15 seconds in, past the first wait of 0.1 but short of a second one.
    StepSeconds(0.1);
    EXPECT_EQ(Found(), (std::vector<bool>{true, true, false}));
    // Twice the wait, so the third pet is due whichever frame the second was collected in.
    StepSeconds(0.2);
    EXPECT_EQ(Found(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(Ends(), 1);
}

TEST_F(DebugOptionsTest, TouchCirclesAreDrawnOnPetsStillHiddenAndAllRemovedAtOnce) {
    LoadCurrentLevel();
    Model()->CollectItem(0, 0.0f).Forget();
    StepSeconds(0.5);
    auto drawers = [&] {
        std::vector<bool> on;
        for (level::HiddenItemView* view : Views()) {
            on.push_back(view->GetComponent<level::ClickableRadiusDrawer>() != nullptr);
        }
        return on;
    };
    // The collected pet's view must still be found, so that the first false below means a view
    // without a drawer and not a shifted list.
    ASSERT_EQ(Views().size(), 3u);
    DebugConsole console;
    options.Register(console);
    // Goes through the console by option name to cover the registration too; an empty result means
    // the text was accepted.
    ASSERT_EQ(console.Execute("DrawClickableArea=true"), std::nullopt);
    EXPECT_EQ(drawers(), (std::vector<bool>{false, true, true}));
    options.SetDrawClickableArea(true);
    EXPECT_EQ(drawers(), (std::vector<bool>{false, true, true})) << "no second drawer";
    options.SetDrawClickableArea(false);
    EXPECT_EQ(drawers(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(options.DrawClickableArea());
}

TEST_F(DebugOptionsTest, AddBoosterAddsTheChosenKindAndCount) {
    auto boosters = Get<meta::IBoostersService>();
    // The starting stock is read first so that the test checks the difference and not a fixed
    // total.
    const std::int32_t before = (*boosters)[meta::BoosterId::Bone].Value();
    options.BoosterId = meta::BoosterId::Bone;
    options.BoosterCount = 4;
    options.AddBooster();
    EXPECT_EQ((*boosters)[meta::BoosterId::Bone].Value(), before + 4);
}

TEST_F(DebugOptionsTest, OpenTestLoadsUnloadsAndLoadsTheTestSceneAgain) {
    auto& remembered = DebugOptions::PlaygamaTestScene();
    // The handle is static and outlives a test, so one left by an earlier run would turn the first
    // call into an unload.
    remembered.reset();
    {
        engine::LogCapture log;
        options.OpenTest();
        StepSeconds(0.1);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "Example"));
    }
    // The failed load leaves no handle, so the next call tries to load again instead of unloading.
    EXPECT_FALSE(remembered.has_value()) << "no scene of that name exists";

    engine::Scenes::Register(DebugOptions::TEST_SCENE,
                             [](engine::Scene& scene) { engine::GameObject::Create("PortalTest", scene); });
    auto present = [] {
        for (engine::GameObject* object : engine::Scenes::AllObjects()) {
            // An object already marked for destruction counts as gone, even if it is still listed.
            if (object->Name() == "PortalTest" && !object->IsDestroying()) {
                return true;
            }
        }
        return false;
    };
    for (bool loaded : {true, false, true}) {
        SCOPED_TRACE(loaded ? "load" : "unload");
        options.OpenTest();
        // Loading and unloading differ in timing: the handle is dropped inside the call that
        // unloads, but is checked after a load only once frames have run.
        if (!loaded) {
            EXPECT_FALSE(remembered.has_value()) << "the handle is forgotten at once";
        }
        StepSeconds(0.1);
        EXPECT_EQ(remembered.has_value(), loaded);
        EXPECT_EQ(present(), loaded);
    }
    // The loop ends with the scene loaded, so a fourth call unloads it before its registration is
    // removed.
    options.OpenTest();
    StepSeconds(0.1);
    engine::Scenes::ClearRegistrations();
}

// The fixture registers the ad service in the game scope, as the game does.
TEST_F(DebugOptionsTest, TheAdOptionsShowTheirPlacementsAndLogTheEnd) {
    engine::LogCapture log;
    options.ShowInter();
    options.ShowRewarded();
    // Both requests are recorded before a frame has run, so the rewarded ad does not wait for the
    // interstitial to finish.
    EXPECT_EQ(ads->calls, (std::vector<std::string>{"[Debug Inter]", "[Debug Rewarded]/"}));
    EXPECT_FALSE(log.Contains(engine::LogType::Info, "[DBG] Interstitial finished"));
    // Long enough for the three frames each recorded ad takes.
    StepSeconds(0.2);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "[DBG] Interstitial finished"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info,
                             "[DBG] Rewarded result: RewardVideoResult { IsSuccess = true, RewardId = '', "
                             "Placement = '[Debug Rewarded]' }"));
}

}  // namespace
}  // namespace app
