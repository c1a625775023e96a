// The command contracts. A command is a reusable async operation addressed by its class:
// IAsyncCommand<> runs without data, IAsyncCommand<TData> with a data record. The token a command
// receives is its executor's dispose token. ICommand is a virtual base so that one class may take
// both forms.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"

namespace framework {

class ICommand {
public:
    ENGINE_TYPE_NAME(ICommand)
    virtual ~ICommand() = default;
};

template <class TData = void>
class IAsyncCommand : public virtual ICommand {
public:
    virtual engine::Task<> ExecuteAsync(TData commandData, engine::CancellationToken disposeCtsToken) = 0;
};

template <>
class IAsyncCommand<void> : public virtual ICommand {
public:
    virtual engine::Task<> ExecuteAsync(engine::CancellationToken disposeCtsToken) = 0;
};

}  // namespace framework
