/*
 * Turns the stored value and maximum into a ratio and brings the slider to it, by a tween through
 * FillMotion or directly.
 */
#include "ui/controls/SmoothSlider.h"

#include "engine/tween/TweenManager.h"
#include "ui/controls/FillMotion.h"

namespace ui {

float SmoothSlider::Ratio() const {
    // A value of 3 with a maximum of 4 gives 0.75.
    return maxValue_ > 0.0f ? currentValue_ / maxValue_ : 0.0f;
}

void SmoothSlider::Draw() {
    engine::Slider& slider = *slider_;
    const float ratio = Ratio();
    if (FillMotion::Approximately(slider.Value(), ratio)) {
        return;
    }
    if (onlyForward_ && ratio < slider.Value()) {
        // A tween still running would overwrite the value set next.
        engine::TweenManager::Kill(TweenKey());
        slider.SetValue(ratio);
        return;
    }
    FillMotion::MoveSlider(slider, ratio, duration_, TweenKey(), *this, onValueStartedToChange_,
                           onValueFinishedToChange_);
}

void SmoothSlider::DrawWithoutAnimation() {
    slider_->SetValue(Ratio());
}

}  // namespace ui
