// The start-up step "Crashlytic": once the user has consented, gives the crash reporter the
// player's user id and switches on the reporting of uncaught exceptions as fatal. Without consent
// it waits for the rest of the run and nothing is reported.
#pragma once

#include <memory>

#include "analytics/contracts/IPlayerProfile.h"
#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"

namespace app {

class CrashlyticInitializationStep : public framework::IApplicationInitializationStep,
                                     public framework::IHaveInitializeOrder,
                                     public std::enable_shared_from_this<CrashlyticInitializationStep> {
public:
    ENGINE_TYPE_NAME(CrashlyticInitializationStep)
    using Inject = engine::Inject<analytics::IPlayerProfile>;
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationStep>;

    explicit CrashlyticInitializationStep(std::shared_ptr<analytics::IPlayerProfile> playerProfile);

    std::string Name() const override { return "Crashlytic"; }
    float Progress() const override { return progress_; }
    int Order() const override;
    bool Mandatory() const override { return false; }
    std::optional<std::type_index> DependsOn() const override;
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::shared_ptr<CrashlyticInitializationStep> self,
                              engine::CancellationToken token);

    std::shared_ptr<analytics::IPlayerProfile> playerProfile_;
    float progress_ = 0;
};

}  // namespace app
