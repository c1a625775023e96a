/*
 * Awaits the shared consent wait first and touches the crash reporter only afterwards, with
 * progress going through 0, 0.2 and 1.
 */
#include "app/steps/CrashlyticInitializationStep.h"

#include "app/startup/InitializationOrder.h"
#include "app/steps/AwaitConsentSetStep.h"
#include "app/steps/ConsentWait.h"
#include "engine/sdk/crash/CrashReporterSdk.h"

namespace app {

CrashlyticInitializationStep::CrashlyticInitializationStep(
    std::shared_ptr<analytics::IPlayerProfile> playerProfile)
    : playerProfile_(std::move(playerProfile)) {}

int CrashlyticInitializationStep::Order() const {
    return InitializationOrder::CRASHLYTICS_INITIALIZATION;
}

// The step named here ends on either answer, a refusal included, which is why Run still waits for
// acceptance itself.
std::optional<std::type_index> CrashlyticInitializationStep::DependsOn() const {
    return std::type_index(typeid(AwaitConsentSetStep));
}

engine::Task<> CrashlyticInitializationStep::InitializeAsync(engine::CancellationToken token) {
    return Run(shared_from_this(), token);
}

engine::Task<> CrashlyticInitializationStep::Run(std::shared_ptr<CrashlyticInitializationStep> self,
                                                 engine::CancellationToken token) {
    self->progress_ = 0;
    engine::Task<> consent = IsConsentAccepted(self->playerProfile_, token);
    co_await consent;
    self->progress_ = 0.2f;
    // The user id is read after the wait, not before it, so this step passes on the id as it
    // stands once consent is recorded.
    engine::CrashReporterSdk::SetUserId(self->playerProfile_->UserID());
    engine::CrashReporterSdk::SetReportUncaughtExceptionsAsFatal(true);
    self->progress_ = 1;
}

}  // namespace app
