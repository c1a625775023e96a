// Makes the states and transitions of one state machine. The virtual core takes a class
// descriptor; `GetState<T>()` and `GetTransition<T>()` build it and cast the answer back.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/base/TypeName.h"
#include "engine/di/TypeDescriptor.h"
#include "framework/di/CheckedPointerCast.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/ITransition.h"

namespace framework {

class IFactory {
public:
    ENGINE_TYPE_NAME(IFactory)
    virtual ~IFactory() = default;

    // The state of the described class, which must be an IExitState.
    virtual std::shared_ptr<IExitState> GetState(const engine::TypeDescriptor& type) = 0;
    virtual std::shared_ptr<ITransition> GetTransition(const engine::TypeDescriptor& type) = 0;

    template <class T>
    std::shared_ptr<T> GetState() {
        static_assert(std::is_base_of_v<IExitState, T>, "a state is an IExitState");
        return CheckedPointerCast<T>(GetState(engine::TypeDescriptor::Of<T>()));
    }

    template <class T>
    std::shared_ptr<T> GetTransition() {
        static_assert(std::is_base_of_v<ITransition, T>, "a transition is an ITransition");
        return CheckedPointerCast<T>(GetTransition(engine::TypeDescriptor::Of<T>()));
    }
};

}  // namespace framework
