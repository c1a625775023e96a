// The start-up step "Consent": waits until the consent question has been answered (either way)
// or the player profile already records consent. Mandatory, so the game waits for the answer;
// the steps that need consent start only after it.
#pragma once

#include <memory>

#include "analytics/contracts/IPlayerProfile.h"
#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"

namespace app {

class AwaitConsentSetStep : public framework::IApplicationInitializationStep,
                            public framework::IHaveInitializeOrder,
                            public std::enable_shared_from_this<AwaitConsentSetStep> {
public:
    ENGINE_TYPE_NAME(AwaitConsentSetStep)
    using Inject = engine::Inject<analytics::IPlayerProfile>;
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationStep>;

    explicit AwaitConsentSetStep(std::shared_ptr<analytics::IPlayerProfile> playerProfile);

    std::string Name() const override { return "Consent"; }
    float Progress() const override { return progress_; }
    int Order() const override;
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::shared_ptr<AwaitConsentSetStep> self, engine::CancellationToken token);

    std::shared_ptr<analytics::IPlayerProfile> playerProfile_;
    float progress_ = 0;
};

}  // namespace app
