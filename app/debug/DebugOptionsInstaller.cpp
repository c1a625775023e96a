/*
 * Tries the run's `--debug` commands on a throwaway console, and builds the lasting options and
 * console for the application scope. Both consoles are filled by the same
 * `DebugOptions::Register`, so a command is checked against the list it will later meet.
 */
#include "app/debug/DebugOptionsInstaller.h"

#include <memory>

#include "app/debug/DebugCommandsStep.h"
#include "app/debug/DebugConsolePanel.h"
#include "app/debug/DebugOptions.h"
#include "engine/di/ContainerBuilder.h"

namespace app {

std::optional<std::string> DebugLaunch::Check() const {
    if (!enabled) {
        if (!commands.empty()) {
            return std::string("The option '--debug' needs '--debug-options'");
        }
        return std::nullopt;
    }
    DebugOptions options;
    DebugConsole console;
    options.Register(console);
    // The first refused command ends the check, so one message names one command and those after
    // it are not tried.
    for (const std::string& command : commands) {
        if (auto refused = console.Check(command)) {
            return "Failed to use '--debug " + command + "': " + *refused;
        }
    }
    return std::nullopt;
}

void DebugOptionsInstaller::Configure(engine::ContainerBuilder& builder) {
    auto options = std::make_shared<DebugOptions>();
    auto console = std::make_shared<DebugConsole>();
    options->Register(*console);
    console->Hold(options);
    builder.RegisterInstance(options);
    builder.RegisterInstance(console);
    builder.RegisterInstance(std::make_shared<DebugCommandsStep>(console, commands))
        .As<framework::IApplicationInitializationStep>();
    DebugConsolePanel::Create(console, &GetGameObject());
}

}  // namespace app
