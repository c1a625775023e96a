// The two events of a start-up step: "init_step_started" when a step begins to run and
// "init_step_completed" when it has succeeded, each with the step's name as "step_name".
#pragma once

#include <memory>
#include <string>

#include "analytics/contracts/IAnalyticEvent.h"
#include "engine/base/TypeName.h"

namespace analytics {

// What the two step events share: a fixed name and the step name as their one parameter.
class InitializationStepEvent : public IAnalyticEvent {
public:
    const std::string& Name() const override { return name_; }
    const AnalyticParameters& Parameters() const override { return parameters_; }

protected:
    InitializationStepEvent(std::string name, std::string stepName);

private:
    std::string name_;
    AnalyticParameters parameters_;
};

class InitializationStepStartedEvent final : public InitializationStepEvent {
    ENGINE_TYPE_NAME(InitializationStepStartedEvent)
    static std::shared_ptr<InitializationStepStartedEvent> Create(std::string stepName);

private:
    explicit InitializationStepStartedEvent(std::string stepName);
};

class InitializationStepCompletedEvent final : public InitializationStepEvent {
    ENGINE_TYPE_NAME(InitializationStepCompletedEvent)
    static std::shared_ptr<InitializationStepCompletedEvent> Create(std::string stepName);

private:
    explicit InitializationStepCompletedEvent(std::string stepName);
};

}  // namespace analytics
