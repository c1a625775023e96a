// Supplies the one instance of each command class of a scope.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/base/TypeName.h"
#include "framework/commands/CommandType.h"
#include "framework/commands/ICommand.h"
#include "framework/di/CheckedPointerCast.h"

namespace framework {

class ICommandRegistry {
public:
    ENGINE_TYPE_NAME(ICommandRegistry)
    virtual ~ICommandRegistry() = default;

    // The command of the described class; the object is of that class.
    virtual std::shared_ptr<ICommand> Resolve(const CommandType& type) = 0;

    template <class T>
    std::shared_ptr<T> Resolve() {
        return CheckedPointerCast<T>(Resolve(CommandType::Of<T>()));
    }
};

}  // namespace framework
