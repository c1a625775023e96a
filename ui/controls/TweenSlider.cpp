/*
 * Hands each new value to FillMotion with the slider's duration, id and events, or sets it
 * directly when initializing.
 */
#include "ui/controls/TweenSlider.h"

#include "ui/controls/FillMotion.h"

namespace ui {

void TweenSlider::Initialize(float value) {
    slider_->SetValue(value);
}

void TweenSlider::SetValue(float value) {
    FillMotion::MoveSlider(*slider_, value, duration_, TweenKey(), *this, onValueStartedToChange_,
                           onValueFinishedToChange_);
}

void TweenSlider::TakeDefaultSlider() {
    // A slider that is already assigned is kept.
    if (!slider_) {
        slider_ = GetComponentInChildren<engine::Slider>(true);
    }
}

}  // namespace ui
