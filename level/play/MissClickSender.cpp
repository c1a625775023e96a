/*
 * Filters background taps through three gates in order, drag distance, free misses and time-out,
 * and publishes the ones that pass all three. Item clicks refill the free misses through a
 * subscription held from Construct to OnDestroy.
 */
#include "level/play/MissClickSender.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "ui/controls/Vector2Extensions.h"

namespace level {

void MissClickSender::Construct(std::shared_ptr<engine::IPublisher<MissClickMsg>> publisher,
                                std::shared_ptr<engine::ISubscriber<ItemClickedMsg>> subscriber) {
    publisher_ = std::move(publisher);
    itemClicked_.Dispose();
    itemClicked_ = subscriber->Subscribe([this](const ItemClickedMsg&) { ResetMissClicks(); });
}

void MissClickSender::Awake() {
    ResetMissClicks();
}

void MissClickSender::OnDestroy() {
    itemClicked_.Dispose();
}

void MissClickSender::ResetMissClicks() {
    freeMisses_ = inputConfig ? inputConfig->missClickAttempts : InputConfig{}.missClickAttempts;
}

// Opens a new time-out window now, without a miss having been paid.
void MissClickSender::ResetMissClickTimout() {
    lastCostlyMissTime_ = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void MissClickSender::OnPointerClick(engine::PointerEventData& eventData) {
    const InputConfig defaults;
    const InputConfig& config = inputConfig ? *inputConfig : defaults;
    const float distance =
        ui::Vector2Extensions::TargetMagnitude(eventData.pressPosition - eventData.releasePosition);
    // Written as a negation so that a distance that is not a number also counts as a drag.
    if (!(distance < config.DragThreshold)) {
        return;
    }
    // A free miss leaves the time-out untouched, so it does not delay the next costly one.
    if (freeMisses_ > 0) {
        --freeMisses_;
        return;
    }
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    if (now - lastCostlyMissTime_ < config.missClickTimeoutSeconds) {
        return;
    }
    if (publisher_) {
        publisher_->Publish(MissClickMsg(eventData.WorldPosition()));
    }
    // Read again after publishing, so time spent in Publish does not shorten the window.
    lastCostlyMissTime_ = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

}  // namespace level
