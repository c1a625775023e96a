// Loads the current level of a line: its config by (type, index); the tournament's state and
// event-pet choice; the line prepared (a finite-health level whose saved misses used up its
// health starts over, a big level always starts over, then the line's load picks event pets and
// stamps the enter time); the level manager's load; and `StartLevelMsg`, only once the view exists.
// Nothing is caught: a failing step fails the task and skips the rest, so no start is announced.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/messaging/MessageBroker.h"
#include "events/contracts/ILeaderboardService.h"
#include "framework/commands/ICommand.h"
#include "level/content/ILevelConfigProvider.h"
#include "level/loading/ILevelManager.h"
#include "level/loading/LevelCommandData.h"
#include "meta/boosters/LevelMessages.h"

namespace level {

class LoadLevelCommand : public framework::IAsyncCommand<LevelCommandData> {
public:
    ENGINE_TYPE_NAME(LoadLevelCommand)
    using Inject = engine::Inject<ILevelConfigProvider, events::ILeaderboardService, ILevelManager,
                                  engine::IPublisher<meta::StartLevelMsg>>;

    LoadLevelCommand(std::shared_ptr<ILevelConfigProvider> configProvider,
                     std::shared_ptr<events::ILeaderboardService> leaderboardService,
                     std::shared_ptr<ILevelManager> levelManager,
                     std::shared_ptr<engine::IPublisher<meta::StartLevelMsg>> startLevelPublisher);

    engine::Task<> ExecuteAsync(LevelCommandData data, engine::CancellationToken token) override;

private:
    struct Services {
        std::shared_ptr<ILevelConfigProvider> configProvider;
        std::shared_ptr<events::ILeaderboardService> leaderboardService;
        std::shared_ptr<ILevelManager> levelManager;
        std::shared_ptr<engine::IPublisher<meta::StartLevelMsg>> startLevelPublisher;
    };
    static engine::Task<> Run(Services services, LevelCommandData data);

    Services services_;
};

}  // namespace level
