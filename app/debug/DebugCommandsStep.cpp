#include "app/debug/DebugCommandsStep.h"

#include "app/shell/LoadGameSceneStep.h"
#include "engine/async/FrameWaits.h"
#include "engine/base/Log.h"

namespace app {

std::optional<std::type_index> DebugCommandsStep::DependsOn() const {
    return std::type_index(typeid(LoadGameSceneStep));
}

engine::Task<> DebugCommandsStep::InitializeAsync(engine::CancellationToken token) {
    return Run(shared_from_this(), std::move(token));
}

engine::Task<> DebugCommandsStep::Run(std::shared_ptr<DebugCommandsStep> self,
                                      engine::CancellationToken token) {
    // The pipeline sees the mandatory load done on the frame after the game scene step; the
    // commands come after that.
    co_await engine::DelayFrame(1, token);
    for (const std::string& command : self->commands_) {
        if (auto refused = self->console_->Execute(command)) {
            engine::Log::Error("[DBG] Failed to run '--debug " + command + "': " + *refused);
        } else {
            engine::Log::Info("[DBG] Ran '--debug " + command + "'");
        }
    }
    self->progress_ = 1;
}

}  // namespace app
