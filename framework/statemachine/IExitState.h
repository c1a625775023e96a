// The state contracts of the state machine. Every state can be left (`Exit`); a state is entered
// either plainly (IState) or with a payload record (IPayloadedState<TPayload>). The token handed
// to both is the machine's dispose token: leaving a state does not cancel it.
//
// The state bases are virtual so that one class may be entered both ways and still be a single
// IExitState.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"

namespace framework {

class IExitState {
public:
    ENGINE_TYPE_NAME(IExitState)
    virtual ~IExitState() = default;
    virtual engine::Task<> Exit(engine::CancellationToken cancellationToken) = 0;
};

class IState : public virtual IExitState {
public:
    ENGINE_TYPE_NAME(IState)
    virtual engine::Task<> Enter(engine::CancellationToken cancellationToken) = 0;
};

template <class TPayload>
class IPayloadedState : public virtual IExitState {
public:
    virtual engine::Task<> Enter(TPayload payload, engine::CancellationToken cancellationToken) = 0;
};

}  // namespace framework
