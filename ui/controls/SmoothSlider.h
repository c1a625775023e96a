// A slider that shows CurrentValue / MaxValue and moves there smoothly when drawn. Values are
// stored by the setters and shown only by a draw. A drop wraps through full unless
// `onlyForward` is set, which jumps down at once without events. A non-positive maximum shows an
// empty slider (ratio 0), so no NaN reaches the slider or the tween's durations.
//
// One movement runs at a time: each draw kills the running one (found by a private tween id)
// before it starts, except `DrawWithoutAnimation`, which only sets the value.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Slider.h"

namespace ui {

class SmoothSlider : public engine::Behaviour {
    ENGINE_TYPE_NAME(SmoothSlider)

public:
    void SetValue(float currentValue) { currentValue_ = currentValue; }
    void SetMaxValue(float maxValue) { maxValue_ = maxValue; }
    void SetValues(float currentValue, float maxValue) {
        currentValue_ = currentValue;
        maxValue_ = maxValue;
    }
    float CurrentValue() const { return currentValue_; }
    float MaxValue() const { return maxValue_; }
    float Ratio() const;
    // Exact comparison.
    bool SliderIsFull() const { return currentValue_ == maxValue_; }
    float Duration() const { return duration_; }

    void Draw();
    void DrawWithoutAnimation();

    engine::Slider* GetSlider() const { return slider_.Get(); }
    void SetSlider(engine::Slider* slider) { slider_ = slider; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool OnlyForward() const { return onlyForward_; }
    void SetOnlyForward(bool value) { onlyForward_ = value; }
    engine::AuthoredEvent<>& OnValueStartedToChange() { return onValueStartedToChange_; }
    engine::AuthoredEvent<>& OnValueFinishedToChange() { return onValueFinishedToChange_; }
    engine::TweenId TweenKey() const { return engine::TweenId(&tweenId_); }

private:
    engine::Ref<engine::Slider> slider_;
    float duration_ = 0.3f;
    bool onlyForward_ = false;
    engine::AuthoredEvent<> onValueStartedToChange_;
    engine::AuthoredEvent<> onValueFinishedToChange_;
    char tweenId_ = 0;  // its address is the id of this slider's tweens
    float maxValue_ = 0.0f;
    float currentValue_ = 0.0f;
};

}  // namespace ui
