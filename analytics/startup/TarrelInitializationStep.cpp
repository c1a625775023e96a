/*
 * Gives the step its place in the start-up order, names the step it depends on by type, and
 * finishes its work without waiting.
 */
#include "analytics/startup/TarrelInitializationStep.h"

#include "app/startup/InitializationOrder.h"
#include "engine/core/Application.h"
#include "events/startup/LocalNotificationInitializationStep.h"

namespace analytics {

int TarrelInitializationStep::Order() const {
    return app::InitializationOrder::TARREL_INITIALIZATION;
}

std::optional<std::type_index> TarrelInitializationStep::DependsOn() const {
    return std::type_index(typeid(events::LocalNotificationInitializationStep));
}

bool TarrelInitializationStep::PossibleConnectionIssues() const {
    return engine::Application::IsFocused();
}

engine::Task<> TarrelInitializationStep::InitializeAsync(engine::CancellationToken) {
    // Set before the completed task is returned, so a caller that sees the task done also reads
    // full progress.
    progress_ = 1;
    return engine::Task<>::CompletedTask();
}

}  // namespace analytics
