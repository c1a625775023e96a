// Running a function-made start-up step.
#include "framework/commands/InitializationStep.h"

#include "engine/base/Exceptions.h"

namespace framework {

// Runs the stored function and derives progress from its outcome: 0 is written before the await
// and 1 after it, so an exception skips the second write. An empty function is rejected at
// construction.
InitializationStep::InitializationStep(
    std::string name, std::function<engine::Task<>(engine::CancellationToken)> initializeFunc)
    : initializeFunc_(std::move(initializeFunc)), name_(std::move(name)) {
    if (!initializeFunc_) {
        throw engine::ArgumentNullException("initializeFunc");
    }
}

engine::Task<> InitializationStep::InitializeAsync(engine::CancellationToken token) {
    progress_ = 0;
    co_await initializeFunc_(token);
    progress_ = 1;
}

}  // namespace framework
