// The start-up step "Analytic": shows the privacy policy popup when the player has not accepted it
// before (without waiting for the acceptance), waits for the user's consent and initializes the
// analytics service, which itself waits for the privacy acceptance. Not mandatory; a possible
// connection issue while the service initializes.
#pragma once

#include <memory>

#include "analytics/contracts/IAnalyticService.h"
#include "analytics/contracts/IPlayerProfile.h"
#include "analytics/contracts/IPrivacyPolicyService.h"
#include "app/startup/IBadConnectionIndicator.h"
#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"
#include "ui/core/IUIManager.h"

namespace app {

class AnalyticInitializationStep : public framework::IApplicationInitializationStep,
                                   public framework::IHaveInitializeOrder,
                                   public IBadConnectionIndicator,
                                   public std::enable_shared_from_this<AnalyticInitializationStep> {
public:
    ENGINE_TYPE_NAME(AnalyticInitializationStep)
    using Inject = engine::Inject<analytics::IPrivacyPolicyService, analytics::IAnalyticService,
                                  analytics::IPlayerProfile, ui::IUIManager>;
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationStep>;

    AnalyticInitializationStep(std::shared_ptr<analytics::IPrivacyPolicyService> privacyPolicyService,
                               std::shared_ptr<analytics::IAnalyticService> analyticService,
                               std::shared_ptr<analytics::IPlayerProfile> playerProfile,
                               std::shared_ptr<ui::IUIManager> uiManager);

    std::string Name() const override { return "Analytic"; }
    float Progress() const override { return progress_; }
    int Order() const override;
    bool Mandatory() const override { return false; }
    std::optional<std::type_index> DependsOn() const override;
    bool PossibleConnectionIssues() const override { return progress_ >= 0.5f; }
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::shared_ptr<AnalyticInitializationStep> self,
                              engine::CancellationToken token);
    engine::Task<> ShowPrivacyPolicyIfNecessary();

    std::shared_ptr<analytics::IPrivacyPolicyService> privacyPolicyService_;
    std::shared_ptr<analytics::IAnalyticService> analyticService_;
    std::shared_ptr<analytics::IPlayerProfile> playerProfile_;
    std::shared_ptr<ui::IUIManager> uiManager_;
    float progress_ = 0;
};

}  // namespace app
