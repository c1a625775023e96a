/*
 * Listens to the slider between OnEnable and OnDisable and rewrites the label through WriteText,
 * which does nothing without a label.
 */
#include "ui/controls/SliderText.h"

#include "engine/base/StringFormat.h"

namespace ui {

engine::Slider& SliderText::TargetSlider() {
    if (!slider_) {
        slider_ = GetComponent<engine::Slider>();
    }
    return *slider_;
}

void SliderText::OnEnable() {
    engine::Slider& slider = TargetSlider();
    // Remembered apart from slider_, so that OnDisable removes the listener from the slider it was
    // added to even if SetSlider was called in between.
    listenedSlider_ = slider;
    listener_ = slider.OnValueChanged().AddListener([this](float) { WriteText(); });
    WriteText();
}

void SliderText::OnDisable() {
    if (engine::Slider* slider = listenedSlider_.Get()) {
        slider->OnValueChanged().RemoveListener(listener_);
    }
    listenedSlider_ = nullptr;
}

void SliderText::WriteText() {
    engine::Text* label = labelText_.Get();
    if (label == nullptr) {
        return;
    }
    const engine::Slider& slider = TargetSlider();
    if (textType_ == TextType::NormalizedValue) {
        label->SetText(engine::StringFormat::Format(format_, slider.NormalizedValue()));
    } else {
        // With the default format, value 3 and maximum 10 give "3/10".
        label->SetText(engine::StringFormat::Format(format_, slider.Value(), slider.MaxValue()));
    }
}

}  // namespace ui
