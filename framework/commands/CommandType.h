// A command class as a value, for the virtual cores of the registry and the executor: its
// descriptor and whether it is loaded as a data asset rather than built by constructor.
#pragma once

#include <type_traits>

#include "engine/di/TypeDescriptor.h"
#include "framework/commands/AsyncCommandAsset.h"
#include "framework/commands/ICommand.h"

namespace framework {

struct CommandType {
    const engine::TypeDescriptor* type = nullptr;
    bool isAsset = false;

    template <class T>
    static const CommandType& Of() {
        static_assert(std::is_base_of_v<ICommand, T>, "a command is an ICommand");
        static const CommandType value{&engine::TypeDescriptor::Of<T>(), std::is_base_of_v<CommandAsset, T>};
        return value;
    }
};

}  // namespace framework
