// Runs commands by class. The core resolves the command at the call and starts it with the
// executor's own dispose token; the templates supply how to start the command's form. The task
// returned is the command's own; a resolution error is thrown by the call itself.
#pragma once

#include <type_traits>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "framework/commands/CommandType.h"
#include "framework/commands/ICommand.h"

namespace framework {

struct CommandCall {
    const CommandType* command = nullptr;
    // Starts the resolved command; `data` is the call's data record, or null.
    engine::Task<> (*start)(ICommand& command, const void* data, engine::CancellationToken token) = nullptr;
    const void* data = nullptr;
};

class ICommandExecutor {
public:
    ENGINE_TYPE_NAME(ICommandExecutor)
    virtual ~ICommandExecutor() = default;

    virtual engine::Task<> ExecuteAsync(const CommandCall& call) = 0;

    template <class T>
    engine::Task<> ExecuteAsync() {
        static_assert(std::is_base_of_v<IAsyncCommand<>, T>, "ExecuteAsync<T>() needs an IAsyncCommand<>");
        return ExecuteAsync(CommandCall{&CommandType::Of<T>(), &StartPlain, nullptr});
    }

    template <class TCommand, class TData>
    engine::Task<> ExecuteAsync(TData commandData) {
        static_assert(std::is_base_of_v<IAsyncCommand<TData>, TCommand>,
                      "ExecuteAsync<TCommand, TData>(data) needs an IAsyncCommand<TData>");
        return ExecuteAsync(CommandCall{&CommandType::Of<TCommand>(), &StartWithData<TData>, &commandData});
    }

private:
    static engine::Task<> StartPlain(ICommand& command, const void* data, engine::CancellationToken token) {
        (void)data;
        return dynamic_cast<IAsyncCommand<>&>(command).ExecuteAsync(token);
    }

    template <class TData>
    static engine::Task<> StartWithData(ICommand& command, const void* data,
                                        engine::CancellationToken token) {
        return dynamic_cast<IAsyncCommand<TData>&>(command).ExecuteAsync(*static_cast<const TData*>(data),
                                                                         token);
    }
};

}  // namespace framework
