/*
 * Wraps the service's initialization as one start-up step whose progress jumps from 0 to 1 when
 * the await returns.
 */
#include "app/remoteconfig/RemoteConfigInitializationStep.h"

#include "app/startup/InitializationOrder.h"

namespace app {

RemoteConfigInitializationStep::RemoteConfigInitializationStep(
    std::shared_ptr<IRemoteConfigService> remoteConfigService)
    : remoteConfigService_(std::move(remoteConfigService)) {}

int RemoteConfigInitializationStep::Order() const {
    return InitializationOrder::REMOTE_CONFIG_INITIALIZATION;
}

engine::Task<> RemoteConfigInitializationStep::InitializeAsync(engine::CancellationToken) {
    return Run(shared_from_this());
}

// The shared pointer lives in the coroutine frame and keeps the step alive across the await, where
// `progress_` is still to be written.
engine::Task<> RemoteConfigInitializationStep::Run(std::shared_ptr<RemoteConfigInitializationStep> self) {
    self->progress_ = 0;
    engine::Task<> initialize = self->remoteConfigService_->Initialize();
    co_await initialize;
    self->progress_ = 1;
}

}  // namespace app
