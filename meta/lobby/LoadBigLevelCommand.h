// Leaves the lobby for the current big level: input off, the next-level popup hidden at once
// behind the curtain, the collection popup hidden, and the move to the big level started (a first
// game of the session, not from the lobby's start button). Input comes back on however the steps
// end, so a failed step never leaves the lobby frozen; the failure still reaches the caller.
#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/commands/ICommand.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/statemachine/IStateMachine.h"
#include "ui/core/IUIManager.h"
#include "ui/input/IUIInputSystem.h"

namespace meta {

class LoadBigLevelCommand : public framework::IAsyncCommand<> {
public:
    ENGINE_TYPE_NAME(LoadBigLevelCommand)
    using Inject = engine::Inject<framework::ICommandExecutor, framework::IStateMachine, ui::IUIInputSystem,
                                  ui::IUIManager>;
    LoadBigLevelCommand(std::shared_ptr<framework::ICommandExecutor> commandExecutor,
                        std::shared_ptr<framework::IStateMachine> stateMachine,
                        std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
                        std::shared_ptr<ui::IUIManager> uiManager);

    engine::Task<> ExecuteAsync(engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::weak_ptr<framework::ICommandExecutor> commandExecutor,
                              std::weak_ptr<framework::IStateMachine> stateMachine,
                              std::shared_ptr<ui::IUIInputSystem> uiInputSystem,
                              std::shared_ptr<ui::IUIManager> uiManager);

    // The executor's registry keeps its commands, and the machine's states run them: weak handles
    // keep the scope free of cycles.
    std::weak_ptr<framework::ICommandExecutor> commandExecutor_;
    std::weak_ptr<framework::IStateMachine> stateMachine_;
    std::shared_ptr<ui::IUIInputSystem> uiInputSystem_;
    std::shared_ptr<ui::IUIManager> uiManager_;
};

}  // namespace meta
