/*
 * Registers the countdown's parts with the container, which builds the tracker from them.
 */
#include "level/hud/TimerInstaller.h"

#include <memory>

#include "engine/di/ContainerBuilder.h"
#include "level/hud/TimeRunningOutTracker.h"
#include "level/play/TimerService.h"

namespace level {

void TimerInstaller::Configure(engine::ContainerBuilder& builder) {
    // A copy is registered, so later changes to the installer's own `settings` do not reach the
    // tracker.
    builder.RegisterInstance(std::make_shared<TimeRunningOutSettings>(settings));
    builder.Register<TimerService>(engine::Lifetime::Singleton).AsImplementedInterfaces();
    builder.RegisterEntryPoint<TimeRunningOutTracker>().AsSelf();
}

}  // namespace level
