// A slider moved smoothly to a value by `SetValue`; a drop always wraps through full. One
// movement runs at a time (a private tween id); `Initialize` sets the value at once and leaves a
// running movement alone.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Slider.h"

namespace ui {

class TweenSlider : public engine::Behaviour {
    ENGINE_TYPE_NAME(TweenSlider)

public:
    void Initialize(float value);
    void SetValue(float value);

    // Authoring: when no slider is set, takes the first slider on the object or below it.
    void TakeDefaultSlider();

    engine::Slider* GetSlider() const { return slider_.Get(); }
    void SetSlider(engine::Slider* slider) { slider_ = slider; }
    void SetDuration(float seconds) { duration_ = seconds; }
    engine::AuthoredEvent<>& OnValueStartedToChange() { return onValueStartedToChange_; }
    engine::AuthoredEvent<>& OnValueFinishedToChange() { return onValueFinishedToChange_; }
    engine::TweenId TweenKey() const { return engine::TweenId(&tweenId_); }

private:
    engine::Ref<engine::Slider> slider_;
    float duration_ = 0.3f;
    engine::AuthoredEvent<> onValueStartedToChange_;
    engine::AuthoredEvent<> onValueFinishedToChange_;
    char tweenId_ = 0;  // its address is the id of this slider's tweens
};

}  // namespace ui
