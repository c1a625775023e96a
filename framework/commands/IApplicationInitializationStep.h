// The contract between the start-up pipeline and its steps. A step has a fixed name, a progress
// from 0 to 1 that reads 1 once it has succeeded, and its work, run once per start-up; it is done
// when that task completes. A step is mandatory and depends on no other step unless it says so;
// `DependsOn` names the class of a step that has to finish first.
#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"

namespace framework {

class IApplicationInitializationStep {
public:
    ENGINE_TYPE_NAME(IApplicationInitializationStep)
    virtual ~IApplicationInitializationStep() = default;
    virtual std::string Name() const = 0;
    virtual float Progress() const = 0;
    virtual engine::Task<> InitializeAsync(engine::CancellationToken token) = 0;
    virtual bool Mandatory() const { return true; }
    virtual std::optional<std::type_index> DependsOn() const { return std::nullopt; }
};

}  // namespace framework
