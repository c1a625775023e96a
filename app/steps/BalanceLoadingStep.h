// The start-up step "Balance": loads and registers every balance object.
#pragma once

#include <memory>

#include "engine/di/Inject.h"
#include "framework/balance/IBalance.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"

namespace app {

// The step must already be owned by a shared_ptr when InitializeAsync is called, because
// shared_from_this throws std::bad_weak_ptr otherwise.
class BalanceLoadingStep : public framework::IApplicationInitializationStep,
                           public framework::IHaveInitializeOrder,
                           public std::enable_shared_from_this<BalanceLoadingStep> {
public:
    ENGINE_TYPE_NAME(BalanceLoadingStep)
    using Inject = engine::Inject<framework::IBalance>;
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationStep>;

    explicit BalanceLoadingStep(std::shared_ptr<framework::IBalance> balance);

    std::string Name() const override { return "Balance"; }
    float Progress() const override { return progress_; }
    int Order() const override;
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    // Takes the step by shared_ptr so that the coroutine frame co-owns it until the load has
    // ended.
    static engine::Task<> Run(std::shared_ptr<BalanceLoadingStep> self);

    std::shared_ptr<framework::IBalance> balance_;
    // Written by Run alone: 0 until the load has completed, then 1, with no values in between.
    float progress_ = 0;
};

}  // namespace app
