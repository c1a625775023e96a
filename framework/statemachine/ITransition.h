// Hooks that run around one switch of the state machine, filed under the pair of the state class
// it leaves (`From`; none means "no state yet", so it applies only to the machine's first switch)
// and the class it enters (`To`).
#pragma once

#include <optional>
#include <typeindex>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"

namespace framework {

class ITransition {
public:
    ENGINE_TYPE_NAME(ITransition)
    virtual ~ITransition() = default;
    virtual std::optional<std::type_index> From() const = 0;
    virtual std::type_index To() const = 0;
    virtual engine::Task<> BeforeExitCurrentState(engine::CancellationToken token) = 0;
    virtual engine::Task<> BetweenCurrentAndNextState(engine::CancellationToken token) = 0;
    virtual engine::Task<> AfterEnterNextState(engine::CancellationToken token) = 0;
};

}  // namespace framework
