// The reward-track slider of the lobby's next-level popup: the current step's icon, a slider with
// a "{0}/{1}" caption that animates towards the track's display values, whether the slider is
// full, and whether the step pays more than one booster. It starts unanimated at the target value;
// later changes of the display value animate. `DrawCurrentValue` moves the display to the target
// and, unless forced, waits the slider's duration before it tells whether the slider is full.
//
// Keys: "rewardIsReceived", "regularStateActive", "RewardIcon" (observables).
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Inject.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "framework/di/IInjectableComponent.h"
#include "meta/reward/IRewardService.h"
#include "ui/controls/SmoothSliderWithText.h"
#include "ui/core/UIWidget.h"

namespace meta {

class RewardViewModel : public ui::UIWidget, public framework::IInjectableComponent {
    ENGINE_TYPE_NAME(RewardViewModel)
public:
    ENGINE_INJECT_CONSTRUCT(IRewardService)
    void Construct(std::shared_ptr<IRewardService> rewardService);

    engine::Task<> DrawCurrentValue(bool isForce);

    const engine::IReadOnlyReactiveProperty<IRewardService::IconPointer>& RewardIcon() const {
        return rewardIcon_;
    }
    const engine::ReactiveProperty<bool>& RewardIsReceived() const { return rewardIsReceived_; }
    const engine::ReactiveProperty<bool>& RegularStateActive() const { return regularStateActive_; }
    ui::SmoothSliderWithText* Slider() const { return slider_.Get(); }

    // Authoring.
    void SetSlider(ui::SmoothSliderWithText* slider) { slider_ = slider; }

protected:
    void Start() override;
    void OnDestroy() override;
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    static engine::Task<> DrawCurrentValueCore(RewardViewModel* self, bool isForce,
                                               engine::CancellationToken token);
    void Subscribe();

    engine::ReactiveProperty<IRewardService::IconPointer> rewardIcon_;
    engine::Ref<ui::SmoothSliderWithText> slider_;
    engine::ReactiveProperty<bool> rewardIsReceived_{false};
    engine::ReactiveProperty<bool> regularStateActive_{false};
    std::shared_ptr<IRewardService> rewardService_;
    engine::CompositeDisposable subscriptions_;
    bool subscribed_ = false;
};

}  // namespace meta
