// Big levels in the game as the executable composes it: the lobby's big-level button, its card and
// the timed level behind it, the reward popup, and what a new run of the game finds afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "level/model/ILevelModel.h"
#include "level/play/ITimerService.h"
#include "level/popups/CounterPopup.h"
#include "level/save/ILevelProgressProvider.h"
#include "level/states/BigLevelWinState.h"
#include "level/states/LobbyState.h"
#include "level/states/WinPopup.h"
#include "meta/biglevels/BigLevelWinPopup.h"
#include "meta/biglevels/IBigLevelService.h"
#include "meta/boosters/IBoostersService.h"
#include "meta/lobby/BigLevelButtonWidget.h"
#include "meta/lobby/BigLevelStartPopup.h"
#include "tests/game/loop/GameRun.h"

namespace game {
namespace {

class GameLoopBigLevelTest : public GameRun {
protected:
    // Boots, moves the regular line to `index` and quits, so the next boot starts from that save.
    void SaveRegularIndex(std::int32_t index) {
        ASSERT_TRUE(StepUntil([&] { return InState<level::LobbyState>(); }));
        Get<level::ILevelProgressProvider>()->GetLevelData(level::LevelType::Regular)->SetCurrentLevel(index);
        Quit();
        Boot();
        ASSERT_TRUE(StepUntil([&] { return InState<level::LobbyState>(); }));
    }
    meta::BigLevelButtonWidget* Button() {
        return engine::SceneManager::FindObjectOfType<meta::BigLevelButtonWidget>();
    }
    void TapButton() { TapAt(Button()->GetTransform().Position()); }
    // Waits for the lobby's sequence and the big level's config, then taps the open button.
    bool OpenTheCard() {
        if (WaitForNextLevelButton(Regular() + 1) == nullptr) {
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
        Steps(30);
        return true;
    }
    static void ExpectNoErrors(const engine::LogCapture& log) {
        for (engine::LogType type : {engine::LogType::Error, engine::LogType::Exception}) {
            for (const std::string& message : log.Messages(type)) {
                ADD_FAILURE() << message;
            }
        }
    }
    std::int32_t Regular() {
        return (*Get<level::ILevelProgressProvider>())[level::LevelType::Regular].Value();
    }
};

// From a save one regular level short of the first big level's unlock: the open button, its card,
// play, the countdown over the loading level, then the clock.
TEST_F(GameLoopBigLevelTest, TheBigLevelStartsFromTheLobbyWithItsCountdownAndClock) {
    SaveRegularIndex(4);
    engine::LogCapture log;
    ASSERT_TRUE(OpenTheCard());
    meta::BigLevelStartPopup* card = ShownPopup<meta::BigLevelStartPopup>();
    EXPECT_EQ(card->LevelNameKey().Value(), "big_level_0_name");
    ASSERT_TRUE(TapBound(card->GetGameObject(), "PlayLevel"));
    ASSERT_TRUE(StepUntil([&] { return InState<level::GameplayState>(); }));

    // The package of a big level arrives from its own thread; the frame bound is wide for that.
    std::vector<std::int32_t> counted;
    auto timer = Get<level::ITimerService>();
    ASSERT_TRUE(StepUntil(
        [&] {
            if (auto* counter = ShownPopup<level::CounterPopup>();
                counter != nullptr && counter->IsCurrentValueActive().Value() &&
                (counted.empty() || counted.back() != counter->CurrentValue())) {
                counted.push_back(counter->CurrentValue());
            }
            return timer->IsActive().Value();
        },
        30000));
    EXPECT_EQ(counted, (std::vector<std::int32_t>{3, 2, 1}));
    EXPECT_EQ(timer->SecondsRemaining().Value(), 240);
    EXPECT_EQ(Get<level::ILevelModel>()->CurrentConfig()->LevelType(), level::LevelType::Big);
    ExpectNoErrors(log);
    // The camera's zoom-in ends before the run does.
    Steps(300);
}

// Quitting cuts off what the game states were doing; none of them goes on in the scope that has
// gone (which has no input gate left to switch): the load of a big level whose package is still on
// its way, and the opening of a regular level's win popup.
TEST_F(GameLoopBigLevelTest, QuittingMidWayEndsQuietly) {
    SaveRegularIndex(4);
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
        ASSERT_TRUE(StepUntil([&] { return InState<level::GameplayState>(); }));
        Steps(600);
        FindAllPets();
        ASSERT_TRUE(StepUntil([&] { return ShownPopup<level::WinPopup>() != nullptr; }));
        Steps(10);
        engine::LogCapture log;
        Quit();
        ExpectNoErrors(log);
    }
}

}  // namespace
}  // namespace game
