// A start-up step made from a name and an async function. Progress is 0 until the function's task
// has succeeded and 1 afterwards, never in between; a failed or cancelled function leaves it at 0
// and fails or cancels the step the same way.
#pragma once

#include <functional>
#include <string>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "framework/commands/IApplicationInitializationStep.h"

namespace framework {

class InitializationStep : public IApplicationInitializationStep {
public:
    ENGINE_TYPE_NAME(InitializationStep)
    InitializationStep(std::string name,
                       std::function<engine::Task<>(engine::CancellationToken)> initializeFunc);

    std::string Name() const override { return name_; }
    float Progress() const override { return progress_; }
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    std::function<engine::Task<>(engine::CancellationToken)> initializeFunc_;
    std::string name_;
    float progress_ = 0;
};

}  // namespace framework
