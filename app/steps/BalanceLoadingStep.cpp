/*
 * Runs the balance's own asynchronous load as a start-up step; progress jumps from 0 to 1 when
 * that load ends.
 */
#include "app/steps/BalanceLoadingStep.h"

#include "app/startup/InitializationOrder.h"

namespace app {

BalanceLoadingStep::BalanceLoadingStep(std::shared_ptr<framework::IBalance> balance)
    : balance_(std::move(balance)) {}

int BalanceLoadingStep::Order() const {
    return InitializationOrder::BALANCE_INITIALIZATION;
}

// The token is left unnamed and goes no further, so the load is not told of a cancellation.
engine::Task<> BalanceLoadingStep::InitializeAsync(engine::CancellationToken) {
    return Run(shared_from_this());
}

engine::Task<> BalanceLoadingStep::Run(std::shared_ptr<BalanceLoadingStep> self) {
    self->progress_ = 0;
    engine::Task<> load = self->balance_->InitializeAsync();
    co_await load;
    self->progress_ = 1;
}

}  // namespace app
