// Puts the debug options on the application scope when the run enables them: the options and
// their console, the "DebugCommands" start-up step with the run's `--debug` commands, and the
// hidden panel (F12) as a child of the scope's object, so it goes with the scope. The
// composition adds this installer only then; without it nothing of the panel exists.
//
// `DebugLaunch` is what the command line asks for; `Check` refuses `--debug` without debug
// options, and any command the console would refuse, before the run starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/TypeName.h"
#include "framework/di/ComponentInstaller.h"

namespace app {

struct DebugLaunch {
    bool enabled = false;
    std::vector<std::string> commands;

    // Why the launch is refused, or nothing.
    std::optional<std::string> Check() const;
};

class DebugOptionsInstaller : public framework::ComponentInstaller {
    ENGINE_TYPE_NAME(DebugOptionsInstaller)
public:
    std::vector<std::string> commands;

    void Configure(engine::ContainerBuilder& builder) override;
};

}  // namespace app
