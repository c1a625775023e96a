// The start-up step "RemoteConfig": fetches the remote configuration. It never fails on a failed
// fetch (the service handles its own failures) and always counts as a possible connection issue.
#pragma once

#include <memory>

#include "app/remoteconfig/IRemoteConfigService.h"
#include "app/startup/IBadConnectionIndicator.h"
#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"

namespace app {

class RemoteConfigInitializationStep : public framework::IApplicationInitializationStep,
                                       public framework::IHaveInitializeOrder,
                                       public IBadConnectionIndicator,
                                       public std::enable_shared_from_this<RemoteConfigInitializationStep> {
public:
    ENGINE_TYPE_NAME(RemoteConfigInitializationStep)
    using Inject = engine::Inject<IRemoteConfigService>;
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationStep>;

    explicit RemoteConfigInitializationStep(std::shared_ptr<IRemoteConfigService> remoteConfigService);

    std::string Name() const override { return "RemoteConfig"; }
    float Progress() const override { return progress_; }
    int Order() const override;
    bool PossibleConnectionIssues() const override { return true; }
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    static engine::Task<> Run(std::shared_ptr<RemoteConfigInitializationStep> self);

    std::shared_ptr<IRemoteConfigService> remoteConfigService_;
    float progress_ = 0;
};

}  // namespace app
