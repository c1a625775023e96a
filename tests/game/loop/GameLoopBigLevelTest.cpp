// Big levels in the game as the executable composes it: the lobby's big-level button, its card and
// the timed level behind it, the reward popup, and what a new run of the game finds afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "level/model/ILevelModel.h"
#include "level/play/ITimerService.h"
#include "level/popups/CounterPopup.h"
#include "level/popups/TimeOutPopup.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/states/BigLevelWinState.h"
#include "level/states/LobbyState.h"
#include "level/states/LoseState.h"
#include "level/states/WinPopup.h"
#include "meta/biglevels/BigLevelWinPopup.h"
#include "meta/biglevels/IBigLevelService.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/lobby/AutoHideAnimator.h"
#include "meta/lobby/BigLevelButtonWidget.h"
#include "meta/lobby/BigLevelStartPopup.h"
#include "tests/game/loop/GameRun.h"

namespace game {
namespace {

class GameLoopBigLevelTest : public GameRun {
protected:
    meta::BigLevelButtonWidget* Button() {
        return engine::SceneManager::FindObjectOfType<meta::BigLevelButtonWidget>();
    }
    void TapButton() { TapAt(Button()->GetTransform().Position()); }
    // Waits for the lobby's sequence and the big level's config, then taps the open button.
    bool OpenTheCard() {
        if (WaitForNextLevelButton(Line(level::LevelType::Regular) + 1) == nullptr) {
            return false;
        }
        auto bigLevels = Get<meta::IBigLevelService>();
        if (!bigLevels->IsStartLevelAvailable().Value() ||
            !StepUntil([&] { return bigLevels->DisplayLevelData().Value() != nullptr; })) {
            return false;
        }
        TapButton();
        if (!StepUntil([&] { return ShownPopup<meta::BigLevelStartPopup>() != nullptr; })) {
            return false;
        }
        Wait(30);
        return true;
    }
    static void ExpectNoErrors(const engine::LogCapture& log) {
        for (engine::LogType type : {engine::LogType::Error, engine::LogType::Exception}) {
            for (const std::string& message : log.Messages(type)) {
                ADD_FAILURE() << message;
            }
        }
    }
    // After the first big level: the button waits for regular level 12.
    void ExpectLockedAtTwelve() {
        ASSERT_NE(Button(), nullptr);
        EXPECT_EQ(Button()->RequireLevelToStart().Value(), "12");
        EXPECT_FALSE(Button()->IsStartLevelAvailable().Value());
        EXPECT_FALSE(Button()->IsNotificationActive().Value());
    }
    // From the card's play to the running clock, counting what the countdown showed.
    bool PlayTheBigLevelToItsClock(std::vector<std::int32_t>* counted = nullptr) {
        if (!StepUntil([&] { return InState<level::GameplayState>(); })) {
            return false;
        }
        auto timer = Get<level::ITimerService>();
        // The package of a big level arrives from its own thread; the frame bound is wide for that.
        return StepUntil(
            [&] {
                if (auto* counter = ShownPopup<level::CounterPopup>();
                    counted != nullptr && counter != nullptr && counter->IsCurrentValueActive().Value() &&
                    (counted->empty() || counted->back() != counter->CurrentValue())) {
                    counted->push_back(counter->CurrentValue());
                }
                return timer->IsActive().Value();
            },
            30000);
    }
};

// From a save two regular levels short of the unlock: the locked button names level 5, a tap shows
// the toast and opens nothing, and a new run shows the same button without a mark.
TEST_F(GameLoopBigLevelTest, ALockedButtonShowsTheToastAndStaysLockedAfterARestart) {
    SaveProgress(2);
    ASSERT_NE(WaitForNextLevelButton(3), nullptr);
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(Button()->RequireLevelToStart().Value(), "5");
    EXPECT_FALSE(Button()->IsStartLevelAvailable().Value());
    auto* toast = engine::SceneManager::FindObjectOfType<meta::AutoHideAnimator>();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->IsShowing());
    TapButton();
    EXPECT_TRUE(toast->IsShowing());
    Wait(30);
    EXPECT_EQ(ShownPopup<meta::BigLevelStartPopup>(), nullptr);
    EXPECT_TRUE(InState<level::LobbyState>());

    Quit();
    Boot();
    ASSERT_NE(WaitForNextLevelButton(3), nullptr);
    EXPECT_EQ(Button()->RequireLevelToStart().Value(), "5");
    EXPECT_FALSE(Button()->IsStartLevelAvailable().Value());
    EXPECT_FALSE(Button()->IsNotificationActive().Value());
}

// From a save at the first big level's unlock: the button's unlock animation (no mark, as nothing
// says another big level was opened), its card, the countdown and the clock, the level played to
// its end, the reward paid before its
// popup shows, a double whose video fails changing nothing, the collect, and the lobby's big-win
// sequence handing the reward to the next-level button. A new run keeps the paid magnifier and the
// button locked at the next big level.
TEST_F(GameLoopBigLevelTest, TheBigLevelIsWonCollectedAndKeptAfterARestart) {
    SaveProgress(4);
    bool unlockPlayed = false;
    ASSERT_TRUE(StepUntil([&] {
        auto* button = Button();
        unlockPlayed = unlockPlayed || (button != nullptr && button->unlockAnimation->IsPlaying());
        auto* popup = ShownPopup<level::NextLevelPopup>();
        return popup != nullptr && popup->IsNextLevelAppeared();
    }));
    EXPECT_TRUE(unlockPlayed);
    auto boosters = Get<meta::IBoostersService>();
    ASSERT_TRUE(boosters->Initialized().Value());
    const std::int32_t magnifiers = (*boosters)[meta::BoosterId::Magnifier].Value();
    EXPECT_TRUE(Button()->IsStartLevelAvailable().Value());
    EXPECT_FALSE(Button()->IsNotificationActive().Value());

    engine::LogCapture log;
    ASSERT_TRUE(OpenTheCard());
    meta::BigLevelStartPopup* card = ShownPopup<meta::BigLevelStartPopup>();
    EXPECT_EQ(card->LevelNameKey().Value(), "big_level_0_name");
    ASSERT_TRUE(TapBound(card->GetGameObject(), "PlayLevel"));
    std::vector<std::int32_t> counted;
    ASSERT_TRUE(PlayTheBigLevelToItsClock(&counted));
    EXPECT_EQ(counted, (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_EQ(Get<level::ITimerService>()->SecondsRemaining().Value(), 240);
    // The camera's zoom-in, then every pet.
    Wait(300);
    FindPets();
    ASSERT_TRUE(StepUntil([&] { return InState<level::BigLevelWinState>(); }, 120));
    EXPECT_EQ(Line(level::LevelType::Big), 1);
    EXPECT_EQ((*boosters)[meta::BoosterId::Magnifier].Value(), magnifiers + 1) << "paid before the popup";

    meta::BigLevelWinPopup* reward = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (reward = ShownPopup<meta::BigLevelWinPopup>()) != nullptr; }));
    Wait(60);
    EXPECT_EQ(reward->RewardCountText().Value(), "1");
    EXPECT_FALSE(reward->RewardCountPlural().Value());
    // The game's stand-in for the video network has no video: the double fails and the popup stays.
    ASSERT_TRUE(TapBound(reward->GetGameObject(), "ClickDoubleReward"));
    Wait(30);
    EXPECT_EQ(reward->RewardCountText().Value(), "1");
    EXPECT_TRUE(InState<level::BigLevelWinState>());

    ASSERT_TRUE(TapBound(reward->GetGameObject(), "ClickReward"));
    ASSERT_TRUE(StepUntil([&] { return InState<level::LobbyState>(); }));
    auto machine = Get<framework::IStateMachine>();
    EXPECT_EQ(dynamic_cast<level::LobbyState*>(machine->CurrentState().Value().get())->Payload().LoadType,
              level::LobbyLoadType::BigLeveWin);
    bool handedOver = false;
    ASSERT_TRUE(StepUntil([&] {
        auto* popup = ShownPopup<level::NextLevelPopup>();
        handedOver =
            handedOver || (popup != nullptr && popup->ChosenButton()->collectRewardAnimation->IsPlaying());
        return handedOver && ShownPopup<meta::BigLevelWinPopup>() == nullptr;
    }));
    ExpectNoErrors(log);
    EXPECT_EQ((*boosters)[meta::BoosterId::Magnifier].Value(), magnifiers + 1) << "collecting adds nothing";
    ExpectLockedAtTwelve();

    Quit();
    Boot();
    ASSERT_NE(WaitForNextLevelButton(5), nullptr);
    EXPECT_EQ(Line(level::LevelType::Big), 1);
    EXPECT_EQ((*Get<meta::IBoostersService>())[meta::BoosterId::Magnifier].Value(), magnifiers + 1);
    ExpectLockedAtTwelve();
}

// Time running out on a big level leads through the time-out popup; its lobby button goes back to
// the lobby with the big level still to play.
TEST_F(GameLoopBigLevelTest, ABigLevelLostByTimeGoesBackToTheLobby) {
    SaveProgress(4);
    ASSERT_TRUE(OpenTheCard());
    ASSERT_TRUE(TapBound(ShownPopup<meta::BigLevelStartPopup>()->GetGameObject(), "PlayLevel"));
    ASSERT_TRUE(PlayTheBigLevelToItsClock());
    Wait(300);
    // The clock is put at its last two seconds rather than run for four minutes.
    Get<level::ITimerService>()->StartTimer(2);
    ASSERT_TRUE(StepUntil([&] { return InState<level::LoseState>(); }, 300));
    level::TimeOutPopup* lost = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (lost = ShownPopup<level::TimeOutPopup>()) != nullptr; }));
    Wait(30);
    EXPECT_EQ(lost->RestoreSecondsString().Value(), "+60 sec");
    ASSERT_TRUE(TapBound(lost->GetGameObject(), "OnMoveToLobbyClicked"));
    ASSERT_NE(WaitForNextLevelButton(5), nullptr);
    EXPECT_EQ(Line(level::LevelType::Big), 0);
    EXPECT_TRUE(Button()->IsStartLevelAvailable().Value());
}

// Quitting cuts off what the game states were doing; none of them goes on in the scope that has
// gone (which has no input gate left to switch): the load of a big level whose package is still on
// its way, and the opening of a regular level's win popup.
TEST_F(GameLoopBigLevelTest, QuittingMidWayEndsQuietly) {
    SaveProgress(4);
    {
        ASSERT_TRUE(OpenTheCard());
        engine::LogCapture log;
        ASSERT_TRUE(TapBound(ShownPopup<meta::BigLevelStartPopup>()->GetGameObject(), "PlayLevel"));
        ASSERT_TRUE(StepUntil([&] { return ShownPopup<level::CounterPopup>() != nullptr; }));
        Quit();
        ExpectNoErrors(log);
    }
    Boot();
    {
        auto* popup = WaitForNextLevelButton(5);
        ASSERT_NE(popup, nullptr);
        TapAt(popup->ChosenButton()->GetTransform().Position());
        ASSERT_TRUE(WaitForPlay());
        Wait(600);
        FindPets();
        ASSERT_TRUE(StepUntil([&] { return ShownPopup<level::WinPopup>() != nullptr; }));
        Wait(10);
        engine::LogCapture log;
        Quit();
        ExpectNoErrors(log);
    }
}

}  // namespace
}  // namespace game
