// The start-up step "DebugCommands": once the game scene step (the last mandatory one) is done,
// so the lobby or the first level is up, it runs the `--debug` commands in their order on the
// console. A refused command is logged with the reason; the others still run. Not mandatory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/debug/DebugConsole.h"
#include "engine/base/TypeName.h"
#include "framework/commands/IApplicationInitializationStep.h"

namespace app {

class DebugCommandsStep : public framework::IApplicationInitializationStep,
                          public std::enable_shared_from_this<DebugCommandsStep> {
public:
    ENGINE_TYPE_NAME(DebugCommandsStep)
    DebugCommandsStep(std::shared_ptr<DebugConsole> console, std::vector<std::string> commands)
        : console_(std::move(console)), commands_(std::move(commands)) {}

    std::string Name() const override { return "DebugCommands"; }
    float Progress() const override { return progress_; }
    bool Mandatory() const override { return false; }
    std::optional<std::type_index> DependsOn() const override;
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::shared_ptr<DebugCommandsStep> self, engine::CancellationToken token);

    std::shared_ptr<DebugConsole> console_;
    std::vector<std::string> commands_;
    float progress_ = 0;
};

}  // namespace app
