// The current reward-track step's reward as the lobby shows it: "x{count}" and whether the step
// pays a single booster (`Single`) or more (`Regular`). The state is read again whenever the
// step's booster kind changes, so it follows a new step even when the count stays.
//
// Keys: "boostersCount", "viewState" (observables).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/EnumNames.h"
#include "engine/di/Inject.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/reward/IRewardService.h"
#include "ui/core/UIWidget.h"

namespace meta {

enum class AwardBoosterViewState : std::int32_t { Single = 0, Regular = 1 };

ENGINE_ENUM_NAMES(AwardBoosterViewState, {AwardBoosterViewState::Single, "Single"},
                  {AwardBoosterViewState::Regular, "Regular"})

class AwardBoosterViewModel : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(AwardBoosterViewModel)
public:
    ENGINE_INJECT_CONSTRUCT(IRewardService)
    void Construct(std::shared_ptr<IRewardService> rewardService);

    const engine::ReactiveProperty<std::string>& BoostersCount() const { return boostersCount_; }
    const engine::ReactiveProperty<AwardBoosterViewState>& ViewState() const { return viewState_; }

protected:
    void Start() override;
    void OnDestroy() override;
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    engine::ReactiveProperty<std::string> boostersCount_;
    engine::ReactiveProperty<AwardBoosterViewState> viewState_{AwardBoosterViewState::Single};
    std::shared_ptr<IRewardService> rewardService_;
    engine::CompositeDisposable subscriptions_;
    bool subscribed_ = false;
};

}  // namespace meta
