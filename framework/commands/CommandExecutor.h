// Runs commands of its scope by class with its own dispose token: the caller cannot cancel a
// command through the executor, only the end of the scope does. The executor neither awaits nor
// guards: running a command whose previous run has not finished starts a second run on the same
// object.
#pragma once

#include <memory>

#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/commands/ICommandExecutor.h"
#include "framework/commands/ICommandRegistry.h"

namespace framework {

class CommandExecutor : public ICommandExecutor, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(CommandExecutor)
    using Inject = engine::Inject<ICommandRegistry>;
    using Interfaces = engine::Interfaces<ICommandExecutor, engine::IDisposable>;
    explicit CommandExecutor(std::shared_ptr<ICommandRegistry> commandRegistry);
    CommandExecutor(const CommandExecutor&) = delete;
    CommandExecutor& operator=(const CommandExecutor&) = delete;

    using ICommandExecutor::ExecuteAsync;
    // Resolves at the call (a resolution error is thrown here, before any task exists), then
    // fails with ObjectDisposedException when the executor has been disposed.
    engine::Task<> ExecuteAsync(const CommandCall& call) override;
    void Dispose() override;

private:
    std::shared_ptr<ICommandRegistry> commandRegistry_;
    engine::CancellationTokenSource disposeCts_;
};

}  // namespace framework
