// The start-up pipeline as its callers see it: overall progress, and the run that returns once
// the mandatory steps are done.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"

namespace framework {

class IApplicationInitializationPipeline {
public:
    ENGINE_TYPE_NAME(IApplicationInitializationPipeline)
    virtual ~IApplicationInitializationPipeline() = default;
    virtual float Progress() const = 0;
    virtual engine::Task<> RunPipelineAsync() = 0;
};

}  // namespace framework
