// The start-up step "Local Notification" (order -2, not mandatory, no dependency). It completes at
// once until local notifications have work to set up.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"

namespace events {

class LocalNotificationInitializationStep : public framework::IApplicationInitializationStep,
                                            public framework::IHaveInitializeOrder {
public:
    ENGINE_TYPE_NAME(LocalNotificationInitializationStep)
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationStep>;

    std::string Name() const override { return "Local Notification"; }
    float Progress() const override { return progress_; }
    int Order() const override;
    bool Mandatory() const override { return false; }
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    float progress_ = 0;
};

}  // namespace events
