// An async state machine: `GoTo` a state class, optionally with a payload, and await the switch.
//
// The virtual core takes a StateSwitch (the target class and how to enter it); the templates
// build it. A switch runs synchronously until its first real suspension, so a state whose Exit
// completes at once is replaced before `GoTo` returns. Nothing queues switches: a `GoTo` issued
// while another switch runs starts at once from the state current at that moment.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/di/TypeDescriptor.h"
#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "framework/statemachine/IExitState.h"
#include "framework/statemachine/ITransition.h"

namespace framework {

// One requested switch: the class to enter and how to enter an object of it.
struct StateSwitch {
    const engine::TypeDescriptor* state = nullptr;
    // Switches made with a payload count the exit of the state they leave.
    bool withPayload = false;
    std::function<engine::Task<>(IExitState& state, engine::CancellationToken token)> enter;
};

class IStateMachine {
public:
    ENGINE_TYPE_NAME(IStateMachine)
    virtual ~IStateMachine() = default;

    // Null before the first switch; subscribers get the current value at once, then each new
    // state object.
    virtual const engine::IReadOnlyReactiveProperty<std::shared_ptr<IExitState>>& CurrentState() const = 0;
    virtual engine::Task<> GoTo(StateSwitch request) = 0;
    virtual void RegisterTransition(const engine::TypeDescriptor& transition) = 0;
    // How many payload switches were started while a state of exactly this class was current.
    virtual int GetExitStateCount(const engine::TypeDescriptor& state) const = 0;

    template <class TState>
    engine::Task<> GoTo() {
        static_assert(std::is_base_of_v<IState, TState>, "GoTo<TState>() needs an IState");
        return GoTo(StateSwitch{&engine::TypeDescriptor::Of<TState>(), false, &EnterPlain});
    }

    template <class TState, class TPayload>
    engine::Task<> GoTo(TPayload payload) {
        static_assert(std::is_base_of_v<IPayloadedState<TPayload>, TState>,
                      "GoTo<TState, TPayload>(payload) needs an IPayloadedState<TPayload>");
        return GoTo(
            StateSwitch{&engine::TypeDescriptor::Of<TState>(), true,
                        [payload = std::move(payload)](IExitState& state, engine::CancellationToken token) {
                            return dynamic_cast<IPayloadedState<TPayload>&>(state).Enter(payload, token);
                        }});
    }

    template <class TTransition>
    void RegisterTransition() {
        static_assert(std::is_base_of_v<ITransition, TTransition>, "a transition is an ITransition");
        RegisterTransition(engine::TypeDescriptor::Of<TTransition>());
    }

    template <class TState>
    int GetExitStateCount() const {
        static_assert(std::is_base_of_v<IExitState, TState>, "a state is an IExitState");
        return GetExitStateCount(engine::TypeDescriptor::Of<TState>());
    }

private:
    static engine::Task<> EnterPlain(IExitState& state, engine::CancellationToken token) {
        return dynamic_cast<IState&>(state).Enter(token);
    }
};

}  // namespace framework
