// The start-up step "TarrelSdk" of the publisher SDK (order -2, not mandatory, after the
// local-notification step). It may be slowed by the network while the application is in the
// foreground. It completes at once until the publisher SDK is linked.
#pragma once

#include "app/startup/IBadConnectionIndicator.h"
#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"

namespace analytics {

class TarrelInitializationStep : public framework::IApplicationInitializationStep,
                                 public framework::IHaveInitializeOrder,
                                 public app::IBadConnectionIndicator {
public:
    ENGINE_TYPE_NAME(TarrelInitializationStep)
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationStep>;

    std::string Name() const override { return "TarrelSdk"; }
    float Progress() const override { return progress_; }
    int Order() const override;
    bool Mandatory() const override { return false; }
    std::optional<std::type_index> DependsOn() const override;
    bool PossibleConnectionIssues() const override;
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    float progress_ = 0;
};

}  // namespace analytics
