// Sits on the level's background, behind every pet, and turns the taps no pet took into misses.
// A tap whose press-to-release distance on the 1080 x 2400 reference screen is not below
// `DragThreshold` was a drag and is ignored. Otherwise a free miss is used up first (one per find,
// refilled by every found pet, whoever found it); past it, a tap within `missClickTimeoutSeconds`
// of real time after the last costly one is ignored, and any other becomes `MissClickMsg` at the
// tap's world point.
//
// The counters belong to this component, not to the level: a level load keeps them. The last
// costly miss starts at time 0, so taps in the first seconds after start-up are let off.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/di/Inject.h"
#include "engine/messaging/MessageBroker.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/EventHandlers.h"
#include "framework/di/IInjectableComponent.h"
#include "level/config/InputConfig.h"
#include "level/play/MissClickMsg.h"
#include "level/view/ItemClickedMsg.h"

namespace level {

class MissClickSender : public engine::Behaviour,
                        public framework::IInjectableComponent,
                        public engine::IPointerClickHandler {
    ENGINE_TYPE_NAME(MissClickSender)
public:
    ENGINE_INJECT_CONSTRUCT(engine::IPublisher<MissClickMsg>, engine::ISubscriber<ItemClickedMsg>)
    void Construct(std::shared_ptr<engine::IPublisher<MissClickMsg>> publisher,
                   std::shared_ptr<engine::ISubscriber<ItemClickedMsg>> subscriber);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void ResetMissClicks();
    void ResetMissClickTimout();

    std::int32_t FreeMissesLeft() const { return freeMisses_; }
    float LastCostlyMissTime() const { return lastCostlyMissTime_; }

    // Authored: the level's input tuning (drag threshold, free misses, time-out).
    std::shared_ptr<const InputConfig> inputConfig;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::IPublisher<MissClickMsg>> publisher_;
    engine::Disposable itemClicked_;
    std::int32_t freeMisses_ = 0;
    float lastCostlyMissTime_ = 0.0f;
};

}  // namespace level
