/*
 * Starts analytics in three awaited stages: the privacy policy popup if it is still needed, the
 * consent wait on the player profile, then the analytic service's initialization. The popup's
 * accept callback reports to the privacy policy service and hides the popup, while Run goes on as
 * soon as the popup is shown. The step itself waits for AwaitConsentSetStep through DependsOn.
 */
#include "app/steps/AnalyticInitializationStep.h"

#include "analytics/contracts/PrivacyPolicyPopup.h"
#include "app/startup/InitializationOrder.h"
#include "app/steps/AwaitConsentSetStep.h"
#include "app/steps/ConsentWait.h"

namespace app {

AnalyticInitializationStep::AnalyticInitializationStep(
    std::shared_ptr<analytics::IPrivacyPolicyService> privacyPolicyService,
    std::shared_ptr<analytics::IAnalyticService> analyticService,
    std::shared_ptr<analytics::IPlayerProfile> playerProfile, std::shared_ptr<ui::IUIManager> uiManager)
    : privacyPolicyService_(std::move(privacyPolicyService)),
      analyticService_(std::move(analyticService)),
      playerProfile_(std::move(playerProfile)),
      uiManager_(std::move(uiManager)) {}

int AnalyticInitializationStep::Order() const {
    return InitializationOrder::ANALYTICS_INITIALIZATION;
}

std::optional<std::type_index> AnalyticInitializationStep::DependsOn() const {
    return std::type_index(typeid(AwaitConsentSetStep));
}

engine::Task<> AnalyticInitializationStep::InitializeAsync(engine::CancellationToken token) {
    // Run gets an owning handle, so the step outlives its suspensions; this needs the step to be
    // held by a shared_ptr.
    return Run(shared_from_this(), token);
}

engine::Task<> AnalyticInitializationStep::Run(std::shared_ptr<AnalyticInitializationStep> self,
                                               engine::CancellationToken token) {
    self->progress_ = 0;
    engine::Task<> privacy = self->ShowPrivacyPolicyIfNecessary();
    co_await privacy;
    self->progress_ = 0.25f;
    // Comes after the popup stage, so a user who has not accepted yet already has the popup in
    // front of them while this wait runs.
    engine::Task<> consent = IsConsentAccepted(self->playerProfile_, token);
    co_await consent;
    self->progress_ = 0.6f;
    engine::Task<> initialize = self->analyticService_->Initialize();
    co_await initialize;
    self->progress_ = 1;
}

engine::Task<> AnalyticInitializationStep::ShowPrivacyPolicyIfNecessary() {
    // A policy accepted earlier skips the popup, and the stage completes without waiting.
    if (privacyPolicyService_->IsAccepted()) {
        co_return;
    }
    analytics::PrivacyPolicyData data;
    // Weak handles: the popup keeps its data while the UI manager keeps the popup.
    std::weak_ptr<analytics::IPrivacyPolicyService> privacy = privacyPolicyService_;
    std::weak_ptr<ui::IUIManager> ui = uiManager_;
    // Accepting and hiding are guarded separately, so the acceptance is still recorded when the UI
    // manager is already gone.
    data.OnAccepted = [privacy, ui] {
        if (auto service = privacy.lock()) {
            service->Accept();
        }
        if (auto manager = ui.lock()) {
            manager->HidePopupAsync<analytics::PrivacyPolicyPopup>().Forget();
        }
    };
    engine::Task<engine::Ref<analytics::PrivacyPolicyPopup>> shown =
        uiManager_->ShowPopupAsync<analytics::PrivacyPolicyPopup>(std::move(data));
    // Shown is enough: the acceptance is waited for by the analytics service itself.
    co_await shown;
}

}  // namespace app
