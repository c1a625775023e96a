// The state machine of one scope. A switch runs, in order: the transition's BeforeExitCurrentState,
// the current state's Exit, the transition's BetweenCurrentAndNextState, the creation (first time
// only) and assignment of the next state, its Enter, and the transition's AfterEnterNextState;
// without a transition only Exit, the assignment and Enter. Every step gets the machine's dispose
// token and nothing else.
//
// A step that throws OperationCanceledException, from any token, ends the switch quietly; any
// other error fails the switch's task, with CurrentState left where the error found it. The
// machine neither logs nor retries. After Dispose a switch's task fails.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/base/CancellationToken.h"
#include "engine/base/IDisposable.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/statemachine/IFactory.h"
#include "framework/statemachine/IStateMachine.h"
#include "framework/statemachine/TransitionKey.h"

namespace framework {

class StateMachine : public IStateMachine, public engine::IDisposable {
public:
    ENGINE_TYPE_NAME(StateMachine)
    using Inject = engine::Inject<IFactory>;
    using Interfaces = engine::Interfaces<IStateMachine, engine::IDisposable>;
    explicit StateMachine(std::shared_ptr<IFactory> factory);
    ~StateMachine() override;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    using IStateMachine::GetExitStateCount;
    using IStateMachine::GoTo;
    using IStateMachine::RegisterTransition;

    const engine::IReadOnlyReactiveProperty<std::shared_ptr<IExitState>>& CurrentState() const override;
    engine::Task<> GoTo(StateSwitch request) override;
    void RegisterTransition(const engine::TypeDescriptor& transition) override;
    int GetExitStateCount(const engine::TypeDescriptor& state) const override;
    void Dispose() override;

private:
    // What a running switch needs; shared with it so that a switch still pending when the machine
    // goes never touches freed memory.
    struct Core {
        explicit Core(std::shared_ptr<IFactory> f) : factory(std::move(f)) {}
        std::shared_ptr<IFactory> factory;
        engine::ReactiveProperty<std::shared_ptr<IExitState>> currentState;
        engine::CancellationTokenSource disposeCts;
        bool disposed = false;
    };

    static engine::Task<> RunSwitch(std::shared_ptr<Core> core, StateSwitch request,
                                    std::shared_ptr<ITransition> transition);

    std::shared_ptr<Core> core_;
    std::unordered_map<TransitionKey, std::shared_ptr<ITransition>> transitions_;
    std::unordered_map<std::type_index, int> exitStateCount_;
};

}  // namespace framework
