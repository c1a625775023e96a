// One star of the pet card's star row: shown or hidden, turned to an angle, and switched on or off
// by a toggle, at once or after a delay with an event.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/Toggle.h"

namespace meta {

class StarView : public engine::Behaviour {
    ENGINE_TYPE_NAME(StarView)
public:
    void SetActive(bool active);
    void SetAngle(float degrees);
    // Sets the toggle when it differs, without events.
    void SetOnForce(bool on);
    // At once when the toggle already shows `on`; otherwise waits `delay` seconds of scaled time
    // (none for 0), sets it and raises `onEnabled` or `onDisabled`.
    engine::Task<> SetOnAsync(bool on, float delay);
    bool IsOn() const { return toggle_ && toggle_->IsOn(); }
    // The angle last set, in degrees.
    float Angle() const { return angle_; }

    engine::AuthoredEvent<>& OnEnabled() { return onEnabled_; }
    engine::AuthoredEvent<>& OnDisabled() { return onDisabled_; }
    void SetToggle(engine::Toggle* toggle) { toggle_ = toggle; }

private:
    static engine::Task<> SetOnLater(engine::Ref<StarView> self, bool on, float delay);

    engine::Ref<engine::Toggle> toggle_;
    engine::AuthoredEvent<> onEnabled_;
    engine::AuthoredEvent<> onDisabled_;
    float angle_ = 0.0f;
};

}  // namespace meta
