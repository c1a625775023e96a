/*
 * Holds the two commands that put a line's current level into play. Restarting only resets the
 * line and hands the same data to the load command, which prepares the line, has the level built
 * and announces the start. Both change the shared `LevelData` in place.
 */
#include <utility>

#include "level/loading/LoadLevelCommand.h"
#include "level/loading/RestartLevelCommand.h"

namespace level {

LoadLevelCommand::LoadLevelCommand(
    std::shared_ptr<ILevelConfigProvider> configProvider,
    std::shared_ptr<events::ILeaderboardService> leaderboardService,
    std::shared_ptr<ILevelManager> levelManager,
    std::shared_ptr<engine::IPublisher<meta::StartLevelMsg>> startLevelPublisher)
    : services_{std::move(configProvider), std::move(leaderboardService), std::move(levelManager),
                std::move(startLevelPublisher)} {}

engine::Task<> LoadLevelCommand::ExecuteAsync(LevelCommandData data, engine::CancellationToken token) {
    (void)token;
    // The services are copied into the task, so it does not depend on this command staying alive.
    return Run(services_, std::move(data));
}

engine::Task<> LoadLevelCommand::Run(Services services, LevelCommandData data) {
    std::shared_ptr<const LevelConfig> config =
        co_await services.configProvider->GetLevelConfigAsync(data.Type, data.Data->CurrentLevel());
    app::LevelLeaderboardData leaderboard;
    leaderboard.State = services.leaderboardService->State().Value();
    // Without an event config, `LevelConfig` keeps its default value.
    if (auto eventConfig = services.leaderboardService->EventConfig()) {
        leaderboard.LevelConfig = eventConfig->levelConfig;
    }
    // Both resets need the loaded config and must precede the line's `LoadLevel`, so that it works
    // on the progress that will be played.
    data.Data->ResetLevelProgressIfHealthIsZero(*config);
    data.Data->ResetLevelProgressIfBig(*config);
    data.Data->LoadLevel(*config, leaderboard);
    co_await services.levelManager->LoadLevel(config, data.Data);
    services.startLevelPublisher->Publish(meta::StartLevelMsg(config, data.Data));
}

RestartLevelCommand::RestartLevelCommand(std::shared_ptr<framework::ICommandExecutor> executor)
    : executor_(executor) {}

engine::Task<> RestartLevelCommand::ExecuteAsync(LevelCommandData data, engine::CancellationToken token) {
    (void)token;
    data.Data->RestartLevel();
    auto executor = executor_.lock();
    // Only a weak handle is held, so the executor may be gone; the task is then canceled and no
    // level is loaded.
    if (!executor) {
        return engine::Task<>::FromCanceled();
    }
    return executor->ExecuteAsync<LoadLevelCommand>(std::move(data));
}

}  // namespace level
