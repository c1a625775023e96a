// Registrations of the command system.
#include "framework/commands/CommandInstaller.h"

#include <memory>

#include "framework/commands/CommandExecutor.h"
#include "framework/commands/CommandRegistry.h"

namespace framework {

// Gives the registry its own copy of the authored labels, so a later edit of the component's field
// does not reach it; the registry is exposed as ICommandRegistry, which the executor's constructor
// asks for.
void CommandInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<CommandPreloadParameters>(preloadLabels));
    builder.RegisterEntryPoint<CommandRegistry>(engine::Lifetime::Singleton).As<ICommandRegistry>();
    builder.Register<CommandExecutor>(engine::Lifetime::Singleton).AsImplementedInterfaces();
}

}  // namespace framework
