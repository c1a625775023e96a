// The testers' options, listed by the debug panel and driven by `--debug` on the command line:
// jump to, restart or finish a level, add boosters, draw the pets' touch circles, change the
// frame rate, open the mediation SDK's tester screens, toggle the web portal's test scene and try
// ads. They exist only when the run enables debug options (`--debug-options`, or a tester build).
//
// Every option finds the scope it works on when it is used: the game scene's `CoreGameplayScope`
// for the level and booster options ("CoreGameplayScope not found" is logged, and nothing
// changes, without one), the `ApplicationScope` for the ads, which play on the ad service of the
// game scope while a game scene is loaded (where the game registers it) and on the application
// scope's otherwise. The level options act on the level line of `LevelType`.
//
// Level numbers are 1-based: `LoadLevel` refuses a number below 1, which would put a negative
// index into the saved line. `CompleteLevel` collects a copy of the hidden ids: the last collect
// ends the level inside the call, and what answers that may ask the model for its ids again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "ads/contracts/IAdvertisementService.h"
#include "app/debug/DebugConsole.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "engine/scene/Scenes.h"
#include "level/config/LevelType.h"
#include "meta/records/BoosterId.h"

namespace app {

class DebugOptions {
public:
    static constexpr const char* TEST_SCENE = "Example";
    static constexpr const char* INTER_PLACEMENT = "[Debug Inter]";
    static constexpr const char* REWARDED_PLACEMENT = "[Debug Rewarded]";
    static constexpr const char* NO_GAMEPLAY_SCOPE = "CoreGameplayScope not found";
    static constexpr double SLOW_COLLECT_SECONDS = 0.1;

    level::LevelType LevelType = level::LevelType::Regular;
    std::int32_t LevelNumber = 0;
    meta::BoosterId BoosterId = meta::BoosterId::Magnifier;
    std::int32_t BoosterCount = 1;

    // "Ads"
    void ShowMediationDebugger();
    void ShowCreativeDebugger();
    // "Application"
    int TargetFPS() const;
    void SetTargetFPS(int framesPerSecond);
    // "Debug"
    bool DrawClickableArea() const { return drawClickableArea_; }
    void SetDrawClickableArea(bool draw);
    void LoadLevel();
    void CompleteLevel();
    void CompleteLevelSlow();
    void AddBooster();
    // "Playgama"
    void OpenTest();
    void ShowInter();
    void ShowRewarded();
    // Not listed by category.
    void RestartLevel();
    void AddPassedLevelsCount(std::int32_t count);

    // Lists the options on the console: the categories "Ads", "Application", "Debug", "Playgama",
    // then `RestartLevel`. `AddPassedLevelsCount` takes an argument and is not listed.
    void Register(DebugConsole& console);

    // The portal test scene while it is loaded; shared by every options object.
    static std::optional<engine::AsyncOperationHandle<engine::SceneInstance>>& PlaygamaTestScene();

private:
    static std::shared_ptr<engine::Container> GameplayContainer();
    static std::shared_ptr<engine::Container> ApplicationContainer();
    static engine::Task<> RunLoadSequence(std::shared_ptr<engine::Container> container,
                                          level::LevelType type);
    static engine::Task<> CollectSlowly(std::shared_ptr<engine::Container> container);
    static engine::Task<> WatchTestSceneLoad(engine::AsyncOperationHandle<engine::SceneInstance> handle);
    static std::shared_ptr<ads::IAdvertisementService> AdvertisementService(const char* what);
    static engine::Task<> ShowInterAsync(std::shared_ptr<ads::IAdvertisementService> ads);
    static engine::Task<> ShowRewardedAsync(std::shared_ptr<ads::IAdvertisementService> ads);

    bool drawClickableArea_ = false;
};

}  // namespace app
