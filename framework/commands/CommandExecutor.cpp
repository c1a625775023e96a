// Resolving and starting commands under the executor's token.
#include "framework/commands/CommandExecutor.h"

#include "engine/base/Exceptions.h"

namespace framework {

// Looks up a command's shared instance in the registry and hands it to the call's start function
// with the token that Dispose cancels; construction without a registry throws.
CommandExecutor::CommandExecutor(std::shared_ptr<ICommandRegistry> commandRegistry)
    : commandRegistry_(std::move(commandRegistry)) {
    if (!commandRegistry_) {
        throw engine::ArgumentNullException("commandRegistry");
    }
}

engine::Task<> CommandExecutor::ExecuteAsync(const CommandCall& call) {
    if (call.command == nullptr || call.start == nullptr) {
        throw engine::ArgumentNullException("call");
    }
    auto command = commandRegistry_->Resolve(*call.command);
    return call.start(*command, call.data, disposeCts_.Token());
}

void CommandExecutor::Dispose() {
    if (disposeCts_.IsDisposed()) {
        return;
    }
    // Cancel comes before Dispose so that commands still holding the token see the cancellation; a
    // repeated call has already returned above.
    disposeCts_.Cancel();
    disposeCts_.Dispose();
}

}  // namespace framework
