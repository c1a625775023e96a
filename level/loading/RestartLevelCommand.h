// Restarts the current level of a line: the line forgets its progress and counts one more
// restart, then the level is loaded again through the load command.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/commands/ICommand.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/loading/LevelCommandData.h"

namespace level {

class RestartLevelCommand : public framework::IAsyncCommand<LevelCommandData> {
public:
    ENGINE_TYPE_NAME(RestartLevelCommand)
    using Inject = engine::Inject<framework::ICommandExecutor>;

    explicit RestartLevelCommand(std::shared_ptr<framework::ICommandExecutor> executor);

    engine::Task<> ExecuteAsync(LevelCommandData data, engine::CancellationToken token) override;

private:
    // Not owned: the executor's registry keeps this command, so a strong handle would be a cycle.
    std::weak_ptr<framework::ICommandExecutor> executor_;
};

}  // namespace level
