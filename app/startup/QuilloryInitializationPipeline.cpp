// The run of the start-up pipeline: ordering, the per-step routine with its waits and bookkeeping,
// the progress animation and the connection monitor.
#include "app/startup/QuilloryInitializationPipeline.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeindex>
#include <utility>

#include <fmt/format.h>

#include "analytics/contracts/InitializationStepEvent.h"
#include "app/startup/IAfterAllMandatory.h"
#include "app/startup/IBadConnectionIndicator.h"
#include "engine/assets/Reachability.h"
#include "engine/async/FrameWaits.h"
#include "engine/async/WhenAll.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/commands/IHaveInitializeOrder.h"

namespace app {

namespace {

constexpr float kProgressSpeed = 0.4f;

double Now() {
    return engine::Time::RealtimeSinceStartup();
}

// The simple class name of a step type for the log: the declared one, else the compiler's
// without namespaces.
std::string SimpleTypeName(std::type_index type) {
    std::string_view declared = engine::TypeNames::Find(type);
    if (!declared.empty()) {
        return std::string(declared);
    }
    // __cxa_demangle returns a buffer from malloc that the caller must free. If it fails, the raw
    // type name is used and free(nullptr) does nothing. The text is copied into `name` before the
    // buffer goes.
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    // Only a `::` outside template brackets moves `start`. For `app::Box<x::Y>` the first one sets
    // it to 5, the bracket raises the depth to 1 and the inner `::` is skipped, which leaves
    // `Box<x::Y>`.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            start = i + 2;
        }
    }
    return name.substr(start);
}

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const engine::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// The fields carry no lock or atomic, so the routines sharing them have to resume on one thread.
struct QuilloryInitializationPipeline::Core {
    std::vector<std::shared_ptr<Step>> initializationSteps;
    std::shared_ptr<analytics::IAnalyticService> analyticService;
    engine::CancellationTokenSource disposeCts;
    engine::CancellationToken token;
    engine::ReactiveProperty<bool> connectionProblems{false};
    engine::ReactiveProperty<std::optional<InitializationFailure>> failedStep;
    double connectionIssuesTimerStart = 0;
    // Empty once the mandatory load has completed: indicators are no longer watched.
    std::optional<std::vector<IBadConnectionIndicator*>> activeConnectionListeners;
    // How many mandatory steps carry IAfterAllMandatory; once `mandatorySteps` has fallen to this
    // number, only those are left.
    int waitAllMandatoryDone = 0;
    float progress = 0;
    float progressStepTarget = 0;
    bool isAppInBackground = false;
    bool disposed = false;
    bool started = false;

    // Values of the run, shared with the step routines.
    int mandatorySteps = 0;
    double initStartedTs = 0;
    // One entry per unfinished step: two steps of one class give two entries, and dependents of
    // that class wait for both.
    std::vector<std::type_index> activeSteps;
    int stepsCount = 0;
    std::optional<engine::CancellationTokenSource> background;

    bool IsActive(std::type_index type) const {
        return std::find(activeSteps.begin(), activeSteps.end(), type) != activeSteps.end();
    }
    void Send(std::shared_ptr<analytics::IAnalyticEvent> event) const {
        if (analyticService) {
            analyticService->SendAnalyticEvent(std::move(event));
        }
    }
    void StopBackground() {
        if (background) {
            background->Cancel();
            background.reset();
        }
    }
};

QuilloryInitializationPipeline::QuilloryInitializationPipeline(
    std::vector<std::shared_ptr<Step>> initializationSteps,
    std::shared_ptr<analytics::IAnalyticService> analyticService)
    : core_(std::make_shared<Core>()) {
    core_->initializationSteps = std::move(initializationSteps);
    core_->analyticService = std::move(analyticService);
    core_->token = core_->disposeCts.Token();
    core_->activeConnectionListeners.emplace();
    core_->activeConnectionListeners->reserve(10);
}

QuilloryInitializationPipeline::~QuilloryInitializationPipeline() {
    Dispose();
}

float QuilloryInitializationPipeline::Progress() const {
    return core_->progress;
}

float QuilloryInitializationPipeline::ProgressStepTarget() const {
    return core_->progressStepTarget;
}

const engine::IReadOnlyReactiveProperty<bool>& QuilloryInitializationPipeline::ConnectionProblems() const {
    return core_->connectionProblems;
}

const engine::IReadOnlyReactiveProperty<std::optional<InitializationFailure>>&
QuilloryInitializationPipeline::FailedStep() const {
    return core_->failedStep;
}

void QuilloryInitializationPipeline::AppFocusChanged(bool focus) {
    core_->isAppInBackground = !focus;
}

void QuilloryInitializationPipeline::Dispose() {
    if (core_->disposed) {
        return;
    }
    // The flag goes up before the token is cancelled, so a step routine resumed by the
    // cancellation already sees it and publishes nothing to `failedStep`, which is disposed below.
    core_->disposed = true;
    core_->disposeCts.Cancel();
    core_->disposeCts.Dispose();
    core_->StopBackground();
    core_->connectionProblems.Dispose();
    core_->failedStep.Dispose();
    // The steps may hold what holds the pipeline (the game-scene step holds the application
    // machine, whose first state holds the pipeline): letting go of them ends that cycle.
    core_->initializationSteps.clear();
    core_->analyticService.reset();
}

engine::Task<> QuilloryInitializationPipeline::RunPipelineAsync() {
    if (core_->disposed) {
        return engine::Task<>::FromException(
            engine::ObjectDisposedException("QuilloryInitializationPipeline"));
    }
    if (core_->started) {
        return engine::Task<>::FromException(engine::InvalidOperationException(
            "Failed to run the start-up pipeline: it runs once per application run"));
    }
    core_->started = true;
    return Run(core_);
}

engine::Task<> QuilloryInitializationPipeline::Run(std::shared_ptr<Core> core) {
    core->stepsCount = static_cast<int>(core->initializationSteps.size());
    // Focus is followed only while the run lasts; the guard ends it however the run ends.
    struct FocusSubscription {
        engine::ApplicationEvent<bool>::HandlerId id;
        ~FocusSubscription() { engine::Application::FocusChanged.Remove(id); }
    };
    // The handler holds the core weakly: the event is global, and a strong handle would keep the
    // run's state alive for as long as the handler stays registered.
    FocusSubscription focus{
        engine::Application::FocusChanged.Add([weak = std::weak_ptr<Core>(core)](bool focused) {
            if (auto live = weak.lock()) {
                live->isAppInBackground = !focused;
            }
        })};
    engine::Reachability::Refresh();

    // Without steps the share `1 / stepsCount` has no meaning, so the run ends here as fully done,
    // before any background work starts or a wait costs a frame.
    if (core->stepsCount == 0) {
        core->progress = 1;
        core->progressStepTarget = 1;
        core->activeConnectionListeners.reset();
        engine::Log::Info("[Initialization] Mandatory load completed: (100.0%, 0.00s)");
        engine::Log::Info("[Initialization] All steps completed: (100.0%, 0.00s)");
        co_return;
    }

    core->progress = 0;
    core->progressStepTarget = 1.0f / static_cast<float>(core->stepsCount);
    // Sorting a copy leaves the registration order untouched and keeps the loop's range valid
    // should Dispose clear the core's list while steps are being started.
    std::vector<std::shared_ptr<Step>> sorted = core->initializationSteps;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return framework::IHaveInitializeOrder::OrderOf(*a) < framework::IHaveInitializeOrder::OrderOf(*b);
    });
    RunBackgroundProgressUpdate(core);

    core->initStartedTs = Now();
    core->activeSteps.clear();
    core->activeSteps.reserve(sorted.size());
    core->mandatorySteps = 0;
    core->waitAllMandatoryDone = 0;
    std::vector<engine::Task<>> tasks;
    tasks.reserve(sorted.size());
    for (const auto& step : sorted) {
        if (dynamic_cast<IAfterAllMandatory*>(step.get()) != nullptr && step->Mandatory()) {
            ++core->waitAllMandatoryDone;
        }
        const Step& current = *step;
        // Listed under its dynamic type before its routine starts, so a routine that finishes at
        // once finds its own entry to erase. DependsOn is matched against this exact type; naming
        // a base class of the step does not match it.
        core->activeSteps.emplace_back(typeid(current));
        tasks.push_back(StepInitialization(core, step));
    }
    // Not awaited here, so optional steps that are still running do not hold back the return from
    // Run.
    CompleteInitialization(core, engine::WhenAll(std::move(tasks))).Forget();

    // Waits are made before they are awaited: g++ 12 destroys the temporaries of a co_await
    // expression twice when one of them holds a capturing lambda.
    engine::Task<> mandatoryDone = engine::WaitWhile([core] { return core->mandatorySteps > 0; },
                                                     engine::FirstCheck::NextFrame, core->token);
    // If a mandatory step fails, the count never reaches 0 and Run stays suspended here until
    // disposal cancels the token; the cancellation then leaves through this line and skips the
    // completion log below.
    co_await mandatoryDone;

    core->activeConnectionListeners.reset();
    engine::Log::Info(fmt::format("[Initialization] Mandatory load completed: ({:.1f}%, {:.2f}s)",
                                  core->progress * 100.0f, Now() - core->initStartedTs));
    core->StopBackground();
    core->isAppInBackground = false;
}

// Takes one step through its waits, its work and the bookkeeping. Only the success path removes
// the step from the mandatory count, the active list and the indicator list, so the waits of other
// routines depend on this one reaching its end.
engine::Task<> QuilloryInitializationPipeline::StepInitialization(std::shared_ptr<Core> core,
                                                                  std::shared_ptr<Step> step) {
    const engine::CancellationToken token = core->token;
    const int isMandatory = step->Mandatory() ? 1 : 0;
    core->mandatorySteps += isMandatory;

    const std::optional<std::type_index> dependsOn = step->DependsOn();
    // A class that no registered step has is never active, so such a wait ends on its first check
    // and the step starts a frame later.
    if (dependsOn) {
        const std::type_index type = *dependsOn;
        engine::Task<> dependencyDone = engine::WaitWhile([core, type] { return core->IsActive(type); },
                                                          engine::FirstCheck::NextFrame, token);
        co_await dependencyDone;
    }
    // With four mandatory steps, one of them marked, `waitAllMandatoryDone` is 1 and the wait ends
    // when `mandatorySteps` has dropped from 4 to 1. Two marked steps make it 2, so both get going
    // instead of waiting for each other forever. A marked optional step waits for the same number
    // but is in neither count.
    if (dynamic_cast<IAfterAllMandatory*>(step.get()) != nullptr) {
        engine::Task<> othersDone =
            engine::WaitWhile([core] { return core->waitAllMandatoryDone < core->mandatorySteps; },
                              engine::FirstCheck::NextFrame, token);
        co_await othersDone;
    }

    const double stepStartTime = Now();
    std::string line = "[Initialization] Running step: " + step->Name();
    if (dependsOn) {
        line += " (" + SimpleTypeName(*dependsOn) + " is done) ";
    }
    engine::Log::Info(line);
    core->Send(analytics::InitializationStepStartedEvent::Create(step->Name()));

    auto* indicator = dynamic_cast<IBadConnectionIndicator*>(step.get());
    if (indicator != nullptr && core->activeConnectionListeners) {
        core->activeConnectionListeners->push_back(indicator);
    }

    std::exception_ptr error;
    try {
        co_await step->InitializeAsync(token);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // The step stays unfinished: counted, listed and watched as before.
        if (!IsCancellation(error) && !core->disposed) {
            const std::string message = MessageOf(error);
            engine::Log::Error(fmt::format("[Initialization] Step failed: {}: {}", step->Name(), message));
            // Only the first mandatory failure is published; later ones are logged but leave the
            // value as it is.
            if (isMandatory == 1 && !core->failedStep.Value()) {
                core->failedStep.SetValue(InitializationFailure{step->Name(), message});
            }
        }
        std::rethrow_exception(error);
    }

    if (indicator != nullptr && core->activeConnectionListeners) {
        auto& listeners = *core->activeConnectionListeners;
        listeners.erase(std::remove(listeners.begin(), listeners.end(), indicator), listeners.end());
    }
    core->mandatorySteps -= isMandatory;
    if (core->disposed) {
        co_return;
    }
    // With four steps the first completion sets the progress to 0.25 and moves the target to 0.5;
    // the fourth sets 1.0 and moves the target to 1.25. Shares follow the number of completions,
    // not which step finished. The animation stays at or below the target, so this assignment does
    // not move the bar back.
    core->progress = core->progressStepTarget;
    core->progressStepTarget += 1.0f / static_cast<float>(core->stepsCount);
    engine::Log::Info(fmt::format("[Initialization] Step completed: {} ({:.1f}%, {:.2f}s)", step->Name(),
                                  core->progress * 100.0f, Now() - stepStartTime));
    core->Send(analytics::InitializationStepCompletedEvent::Create(step->Name()));
    const Step& finished = *step;
    auto it =
        std::find(core->activeSteps.begin(), core->activeSteps.end(), std::type_index(typeid(finished)));
    // Erases a single entry, even if another step of the same class is listed; once the last one
    // is gone, dependents pass their wait at the next check.
    if (it != core->activeSteps.end()) {
        core->activeSteps.erase(it);
    }
}

// Awaits all steps apart from Run and swallows every exception, because its own task is forgotten
// and StepInitialization has already logged the real failures.
engine::Task<> QuilloryInitializationPipeline::CompleteInitialization(std::shared_ptr<Core> core,
                                                                      engine::Task<> allSteps) {
    bool succeeded = true;
    try {
        co_await allSteps;
    } catch (...) {
        succeeded = false;
    }
    if (succeeded && !core->disposed) {
        engine::Log::Info(fmt::format("[Initialization] All steps completed: ({:.1f}%, {:.2f}s)",
                                      core->progress * 100.0f, Now() - core->initStartedTs));
    }
}

void QuilloryInitializationPipeline::RunBackgroundProgressUpdate(const std::shared_ptr<Core>& core) {
    // Linked to the dispose token, so the background work stops with either.
    core->background.emplace(engine::CancellationTokenSource::CreateLinkedTokenSource({core->token}));
    // Both routines receive the token by value, so they do not depend on the source that
    // StopBackground resets.
    const engine::CancellationToken token = core->background->Token();
    AnimateProgressAsync(core, token).Forget();
    MonitorConnectionIssues(core, token).Forget();
}

engine::Task<> QuilloryInitializationPipeline::AnimateProgressAsync(std::shared_ptr<Core> core,
                                                                    engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        // Each frame closes part of the remaining gap, so the bar slows down as it nears the
        // target. At a delta of 0.02 s `t` is 0.008, and on the way from 0 to 0.25 the first frame
        // adds 0.002. The clamp makes a frame of 2.5 s or longer land on the target instead of
        // beyond it.
        const float t = engine::Mathf::Clamp01(engine::Time::DeltaTime() * kProgressSpeed);
        // The target is one share past the last completion, so after the last one it lies beyond
        // the end of the bar: the value itself stays within 0 to 1.
        core->progress = std::min(1.0f, core->progress + (core->progressStepTarget - core->progress) * t);
        co_await engine::NextFrame(token);
    }
}

engine::Task<> QuilloryInitializationPipeline::MonitorConnectionIssues(std::shared_ptr<Core> core,
                                                                       engine::CancellationToken token) {
    core->connectionIssuesTimerStart = Now();
    while (!token.IsCancellationRequested() && core->activeConnectionListeners) {
        const double now = Now();
        // Negative means that no listener reports issues, so thresholds themselves must not be
        // negative. Otherwise the loop leaves the lowest threshold among the reporting listeners:
        // 7 and 3 give 3.
        float threshold = -1;
        for (const IBadConnectionIndicator* listener : *core->activeConnectionListeners) {
            if (listener->PossibleConnectionIssues() &&
                (threshold < 0 || listener->ThresholdSec() < threshold)) {
                threshold = listener->ThresholdSec();
            }
        }
        // A frame without reports, or one in the background, restarts the timer, so the stretch
        // has to be unbroken. Which listener reports does not matter: one taking over from another
        // leaves the timer running.
        if (threshold < 0 || core->isAppInBackground) {
            core->connectionProblems.SetValue(false);
            core->connectionIssuesTimerStart = now;
        } else {
            const bool reachable =
                engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
            // The comparison is strict, so exactly 7 s at a threshold of 7 does not raise the
            // indicator yet. An unreachable network lowers it without restarting the timer, so it
            // can rise at once when the network returns.
            core->connectionProblems.SetValue(now - core->connectionIssuesTimerStart > threshold &&
                                              reachable);
        }
        co_await engine::NextFrame(token);
    }
}

}  // namespace app
