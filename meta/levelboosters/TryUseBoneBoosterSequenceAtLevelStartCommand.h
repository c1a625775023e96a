// Decides at a regular level's start whether bones fly by themselves: only for a player who has
// finished the main and the bone tutorials, past the very first level, on a level that starts
// fresh (no pet found or highlighted yet). Then it runs the bone sequence with its show and hide.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/commands/ICommand.h"
#include "framework/commands/ICommandExecutor.h"
#include "level/save/ILevelProgressProvider.h"
#include "tutorial/contracts/ITutorialService.h"

namespace meta {

class TryUseBoneBoosterSequenceAtLevelStartCommand : public framework::IAsyncCommand<> {
public:
    ENGINE_TYPE_NAME(TryUseBoneBoosterSequenceAtLevelStartCommand)
    static constexpr const char* BONE_TUTORIAL_ID = "BoneTutorial";
    using Inject = engine::Inject<level::ILevelProgressProvider, framework::ICommandExecutor,
                                  tutorial::ITutorialService>;

    TryUseBoneBoosterSequenceAtLevelStartCommand(
        std::shared_ptr<level::ILevelProgressProvider> levelProgressProvider,
        std::shared_ptr<framework::ICommandExecutor> commandExecutor,
        std::shared_ptr<tutorial::ITutorialService> tutorialService);

    engine::Task<> ExecuteAsync(engine::CancellationToken token) override;
    bool ShouldRun() const;

private:
    std::shared_ptr<level::ILevelProgressProvider> levelProgressProvider_;
    // Held weakly: the executor's registry keeps the commands it made.
    std::weak_ptr<framework::ICommandExecutor> commandExecutor_;
    std::shared_ptr<tutorial::ITutorialService> tutorialService_;
};

}  // namespace meta
