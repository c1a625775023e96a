// Start-up steps whose work the test drives by hand: each step records when the pipeline reads its
// flag and when it enters its work, and finishes when the test completes or fails it (or at once,
// when asked). A cancelled token cancels the work unless the step is told to ignore it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "analytics/contracts/IAnalyticService.h"
#include "app/startup/IAfterAllMandatory.h"
#include "app/startup/IBadConnectionIndicator.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/base/Exceptions.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"

namespace app::test {

// What happened, in order, across all steps of a test: "mandatory:<name>", "enter:<name>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct StepScript {
    StepScript(std::string n, std::optional<int> o = std::nullopt, bool m = true,
               std::optional<std::type_index> d = std::nullopt, bool atOnce = false, bool ignore = false)
        : name(std::move(n)),
          order(o),
          mandatory(m),
          dependsOn(d),
          completeAtOnce(atOnce),
          ignoreToken(ignore) {}

    std::string name;
    std::optional<int> order;
    bool mandatory = true;
    std::optional<std::type_index> dependsOn;
    bool completeAtOnce = false;
    bool ignoreToken = false;
};

class ScriptedStep : public framework::IApplicationInitializationStep {
public:
    explicit ScriptedStep(StepScript script) : script_(std::move(script)) {}

    std::string Name() const override { return script_.name; }
    float Progress() const override { return completed_ ? 1.0f : 0.0f; }
    bool Mandatory() const override {
        Journal().push_back("mandatory:" + script_.name);
        return script_.mandatory;
    }
    std::optional<std::type_index> DependsOn() const override { return script_.dependsOn; }

    engine::Task<> InitializeAsync(engine::CancellationToken token) override {
        Journal().push_back("enter:" + script_.name);
        ++entries_;
        token_ = token;
        if (script_.completeAtOnce) {
            completed_ = true;
            return engine::Task<>::CompletedTask();
        }
        if (!script_.ignoreToken) {
            registration_ = token.Register([source = source_]() mutable { source.TrySetCanceled(); });
        }
        return source_.Task();
    }

    void Complete() {
        completed_ = true;
        source_.TrySetResult();
    }
    void Fail(const std::string& message) {
        source_.TrySetException(std::make_exception_ptr(engine::Exception(message)));
    }

    int Entries() const { return entries_; }
    bool Entered() const { return entries_ > 0; }
    const engine::CancellationToken& Token() const { return token_; }

private:
    StepScript script_;
    engine::TaskCompletionSource<> source_;
    engine::CancellationRegistration registration_;
    engine::CancellationToken token_;
    int entries_ = 0;
    bool completed_ = false;
};

class OrderedStep : public ScriptedStep, public framework::IHaveInitializeOrder {
public:
    explicit OrderedStep(StepScript script) : ScriptedStep(script), order_(script.order.value_or(0)) {}
    int Order() const override { return order_; }

private:
    int order_;
};

class AfterAllStep : public OrderedStep, public IAfterAllMandatory {
public:
    using OrderedStep::OrderedStep;
};

class IndicatorStep : public OrderedStep, public IBadConnectionIndicator {
public:
    using OrderedStep::OrderedStep;
    bool issues = true;
    bool PossibleConnectionIssues() const override { return issues; }
};

template <class T>
std::type_index Of() {
    return typeid(T);
}

// Makes a step of the right kind for its script: ordered when it has an order.
inline std::shared_ptr<ScriptedStep> MakeStep(StepScript script) {
    if (script.order) {
        return std::make_shared<OrderedStep>(std::move(script));
    }
    return std::make_shared<ScriptedStep>(std::move(script));
}

// Keeps every event as "<event name>:<step_name>".
class RecordingAnalytics : public analytics::IAnalyticService {
public:
    std::vector<std::string> events;

    void SendAnalyticEvent(std::shared_ptr<analytics::IAnalyticEvent> event) override {
        std::string line = event->Name();
        for (const auto& [key, value] : event->Parameters()) {
            line += ":" + key + "=" + value;
        }
        events.push_back(line);
    }
    engine::Task<> Initialize() override { return engine::Task<>::CompletedTask(); }
};

}  // namespace app::test
