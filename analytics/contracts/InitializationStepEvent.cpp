/*
 * Builds the two step events on a shared base that stores the event name and adds the step name as
 * the single parameter. For a step "TarrelSdk", the started event is "init_step_started" with
 * "step_name" set to "TarrelSdk".
 */
#include "analytics/contracts/InitializationStepEvent.h"

#include <utility>

namespace analytics {

InitializationStepEvent::InitializationStepEvent(std::string name, std::string stepName)
    : name_(std::move(name)) {
    parameters_.emplace_back("step_name", std::move(stepName));
}

InitializationStepStartedEvent::InitializationStepStartedEvent(std::string stepName)
    : InitializationStepEvent("init_step_started", std::move(stepName)) {}

std::shared_ptr<InitializationStepStartedEvent> InitializationStepStartedEvent::Create(std::string stepName) {
    // Uses new because std::make_shared cannot reach the private constructor; the same holds for
    // the completed event.
    return std::shared_ptr<InitializationStepStartedEvent>(
        new InitializationStepStartedEvent(std::move(stepName)));
}

InitializationStepCompletedEvent::InitializationStepCompletedEvent(std::string stepName)
    : InitializationStepEvent("init_step_completed", std::move(stepName)) {}

std::shared_ptr<InitializationStepCompletedEvent> InitializationStepCompletedEvent::Create(
    std::string stepName) {
    return std::shared_ptr<InitializationStepCompletedEvent>(
        new InitializationStepCompletedEvent(std::move(stepName)));
}

}  // namespace analytics
