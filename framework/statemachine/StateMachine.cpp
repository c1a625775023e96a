// Switching states: counting, transition lookup and the awaited switch itself.
#include "framework/statemachine/StateMachine.h"

#include <optional>
#include <typeinfo>

#include "engine/base/Exceptions.h"

namespace framework {

StateMachine::StateMachine(std::shared_ptr<IFactory> factory) {
    if (!factory) {
        throw engine::ArgumentNullException("factory");
    }
    // The state lives in a shared core because a suspended switch holds its own reference and may
    // outlast the machine object.
    core_ = std::make_shared<Core>(std::move(factory));
}

StateMachine::~StateMachine() {
    Dispose();
}

const engine::IReadOnlyReactiveProperty<std::shared_ptr<IExitState>>& StateMachine::CurrentState() const {
    return core_->currentState;
}

// This part is not a coroutine: a bad request throws straight to the caller, and the counting and
// transition lookup are done before the switch begins.
engine::Task<> StateMachine::GoTo(StateSwitch request) {
    if (request.state == nullptr || !request.enter) {
        throw engine::ArgumentNullException("request");
    }
    std::optional<std::type_index> from;
    if (const auto& current = core_->currentState.Value()) {
        const auto& state = *current;
        // Applied to a reference to a polymorphic object, typeid gives the concrete class, so
        // counts and transitions match that exact class and not its bases.
        from = typeid(state);
    }
    // Counted when the switch is requested, before Exit runs, so an exit that later fails or is
    // cancelled is still included. The first switch has no state to count.
    if (request.withPayload && from) {
        ++exitStateCount_[*from];
    }
    std::shared_ptr<ITransition> transition;
    if (auto it = transitions_.find(TransitionKey{from, request.state->type}); it != transitions_.end()) {
        transition = it->second;
    }
    return RunSwitch(core_, std::move(request), std::move(transition));
}

// The parameters are taken by value so that they live in the coroutine frame. The enter function,
// with any payload it captured, and the transition therefore stay valid across every suspension.
engine::Task<> StateMachine::RunSwitch(std::shared_ptr<Core> core, StateSwitch request,
                                       std::shared_ptr<ITransition> transition) {
    try {
        if (core->disposed) {
            throw engine::ObjectDisposedException("StateMachine");
        }
        const engine::CancellationToken token = core->disposeCts.Token();
        if (transition) {
            co_await transition->BeforeExitCurrentState(token);
        }
        // The local copy keeps the state alive while its Exit is suspended, even if another switch
        // replaces the current one meanwhile.
        if (auto current = core->currentState.Value()) {
            co_await current->Exit(token);
        }
        if (transition) {
            co_await transition->BetweenCurrentAndNextState(token);
        }
        auto state = core->factory->GetState(*request.state);
        // The new state is published before Enter is awaited, so subscribers see it before it has
        // finished entering, and it stays current if Enter throws.
        core->currentState.SetValue(state);
        co_await request.enter(*state, token);
        if (transition) {
            co_await transition->AfterEnterNextState(token);
        }
    } catch (const engine::OperationCanceledException&) {
        // Cancellation ends a switch quietly, wherever it came from.
    }
}

void StateMachine::RegisterTransition(const engine::TypeDescriptor& transition) {
    auto made = core_->factory->GetTransition(transition);
    if (!made) {
        throw engine::InvalidOperationException("Failed to register transition '" +
                                                std::string(transition.name) + "': the factory made none");
    }
    // A transition with the same From and To replaces the earlier one. A switch already running
    // holds its own pointer and finishes with the old transition.
    transitions_.insert_or_assign(TransitionKey{made->From(), made->To()}, std::move(made));
}

int StateMachine::GetExitStateCount(const engine::TypeDescriptor& state) const {
    auto it = exitStateCount_.find(state.type);
    return it == exitStateCount_.end() ? 0 : it->second;
}

void StateMachine::Dispose() {
    if (core_->disposed) {
        return;
    }
    // The flag is set before cancelling, so code that runs during Cancel already finds the machine
    // disposed, and a nested Dispose returns at once.
    core_->disposed = true;
    core_->disposeCts.Cancel();
    core_->disposeCts.Dispose();
}

}  // namespace framework
