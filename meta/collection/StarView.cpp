/*
 * Switches a star in two stages: `SetOnAsync` drops changes that are not needed, and the coroutine
 * `SetOnLater` waits and applies the rest.
 */
#include "meta/collection/StarView.h"

#include "engine/async/FrameWaits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"

namespace meta {

void StarView::SetActive(bool active) {
    GetGameObject().SetActive(active);
}

void StarView::SetAngle(float degrees) {
    angle_ = degrees;
    GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

void StarView::SetOnForce(bool on) {
    if (toggle_ && toggle_->IsOn() != on) {
        toggle_->SetIsOnWithoutNotify(on);
    }
}

engine::Task<> StarView::SetOnAsync(bool on, float delay) {
    if (!toggle_ || toggle_->IsOn() == on) {
        return engine::Task<>::CompletedTask();
    }
    return SetOnLater(engine::Ref<StarView>(this), on, delay);
}

engine::Task<> StarView::SetOnLater(engine::Ref<StarView> self, bool on, float delay) {
    if (delay > 0.0f) {
        co_await engine::Delay(delay);
    }
    // The star or its toggle may have gone during the delay; then no event is raised either.
    if (!self || !self->toggle_) {
        co_return;
    }
    // The toggle changes before the event, so a handler that reads `IsOn` sees the new state.
    self->toggle_->SetIsOnWithoutNotify(on);
    if (on) {
        self->onEnabled_.Invoke();
    } else {
        self->onDisabled_.Invoke();
    }
}

}  // namespace meta
