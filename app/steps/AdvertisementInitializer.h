// The start-up step "Advertisement": after the publisher SDK step, waits for the user's consent and
// then initializes the ad backends. Not mandatory: without consent the game starts without ads.
#pragma once

#include <memory>

#include "ads/contracts/IAdvertisementService.h"
#include "analytics/contracts/IPlayerProfile.h"
#include "engine/di/Inject.h"
#include "framework/commands/IApplicationInitializationStep.h"
#include "framework/commands/IHaveInitializeOrder.h"

namespace app {

// Instances have to be created as shared_ptr, because InitializeAsync hands Run an owning handle
// to the step.
class AdvertisementInitializer : public framework::IApplicationInitializationStep,
                                 public framework::IHaveInitializeOrder,
                                 public std::enable_shared_from_this<AdvertisementInitializer> {
public:
    ENGINE_TYPE_NAME(AdvertisementInitializer)
    using Inject = engine::Inject<ads::IAdvertisementService, analytics::IPlayerProfile>;
    using Interfaces = engine::Interfaces<framework::IApplicationInitializationStep>;

    AdvertisementInitializer(std::shared_ptr<ads::IAdvertisementService> advertisementService,
                             std::shared_ptr<analytics::IPlayerProfile> playerProfile);

    std::string Name() const override { return "Advertisement"; }
    float Progress() const override { return progress_; }
    int Order() const override;
    // Being optional keeps the step out of the pipeline's mandatory count, so a long consent wait
    // does not delay the end of RunPipelineAsync.
    bool Mandatory() const override { return false; }
    std::optional<std::type_index> DependsOn() const override;
    engine::Task<> InitializeAsync(engine::CancellationToken token) override;

private:
    // Static with the step passed by value, so the coroutine frame owns a handle; a member
    // coroutine would carry only a bare `this` across its suspensions.
    static engine::Task<> Run(std::shared_ptr<AdvertisementInitializer> self,
                              engine::CancellationToken token);

    std::shared_ptr<ads::IAdvertisementService> advertisementService_;
    std::shared_ptr<analytics::IPlayerProfile> playerProfile_;
    // Goes from 0 to 0.2 after the consent wait and to 1 after the ad service; if a stage throws,
    // it keeps its last value.
    float progress_ = 0;
};

}  // namespace app
