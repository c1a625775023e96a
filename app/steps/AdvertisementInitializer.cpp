/*
 * Brings up the ads in two awaited stages: the consent wait on the player profile, then the
 * advertisement service's own initialization. DependsOn is what holds the step back until
 * TarrelInitializationStep is done; Order only decides when its routine is started relative to the
 * others.
 */
#include "app/steps/AdvertisementInitializer.h"

#include "analytics/startup/TarrelInitializationStep.h"
#include "app/startup/InitializationOrder.h"
#include "app/steps/ConsentWait.h"

namespace app {

AdvertisementInitializer::AdvertisementInitializer(
    std::shared_ptr<ads::IAdvertisementService> advertisementService,
    std::shared_ptr<analytics::IPlayerProfile> playerProfile)
    : advertisementService_(std::move(advertisementService)), playerProfile_(std::move(playerProfile)) {}

int AdvertisementInitializer::Order() const {
    return InitializationOrder::APPLOVIN_INITIALIZATION;
}

std::optional<std::type_index> AdvertisementInitializer::DependsOn() const {
    return std::type_index(typeid(analytics::TarrelInitializationStep));
}

engine::Task<> AdvertisementInitializer::InitializeAsync(engine::CancellationToken token) {
    // The step must already be owned by a shared_ptr, otherwise shared_from_this throws.
    return Run(shared_from_this(), token);
}

engine::Task<> AdvertisementInitializer::Run(std::shared_ptr<AdvertisementInitializer> self,
                                             engine::CancellationToken token) {
    self->progress_ = 0;
    engine::Task<> consent = IsConsentAccepted(self->playerProfile_, token);
    co_await consent;
    self->progress_ = 0.2f;
    engine::Task<> initialize = self->advertisementService_->Initialize();
    co_await initialize;
    self->progress_ = 1;
}

}  // namespace app
