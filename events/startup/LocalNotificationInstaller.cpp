/*
 * Registers the start-up step by its interfaces, so start-up code can find it without naming the
 * class. The singleton lifetime keeps one instance, whose progress value is then shared by its
 * readers.
 */
#include "events/startup/LocalNotificationInstaller.h"

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Lifetime.h"
#include "events/startup/LocalNotificationInitializationStep.h"

namespace events {

void LocalNotificationInstaller::Configure(engine::ContainerBuilder& builder) {
    builder.Register<LocalNotificationInitializationStep>(engine::Lifetime::Singleton)
        .AsImplementedInterfaces();
}

}  // namespace events
