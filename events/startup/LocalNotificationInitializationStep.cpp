/*
 * Takes its place in the start-up order from the shared order constants, and finishes
 * synchronously without consulting the cancellation token.
 */
#include "events/startup/LocalNotificationInitializationStep.h"

#include "app/startup/InitializationOrder.h"

namespace events {

int LocalNotificationInitializationStep::Order() const {
    return app::InitializationOrder::TARREL_INITIALIZATION;
}

engine::Task<> LocalNotificationInitializationStep::InitializeAsync(engine::CancellationToken) {
    // Set before returning, so progress already reads full when the caller sees the completed
    // task.
    progress_ = 1;
    return engine::Task<>::CompletedTask();
}

}  // namespace events
