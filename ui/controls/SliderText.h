// A caption that follows a slider: while enabled it rewrites its text on every value change of
// the slider (and once when it is enabled), either the value and the maximum or the normalized
// value, through `format`, floats in the current culture.
#pragma once

#include <string>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace ui {

class SliderText : public engine::Behaviour {
    ENGINE_TYPE_NAME(SliderText)

public:
    enum class TextType { ValueAndMax = 0, NormalizedValue = 1 };

    void SetLabelText(engine::Text* text) { labelText_ = text; }
    void SetTextType(TextType type) { textType_ = type; }
    void SetFormat(std::string format) { format_ = std::move(format); }
    // Empty: the slider on the same object, fetched once.
    void SetSlider(engine::Slider* slider) { slider_ = slider; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Slider& TargetSlider();
    void WriteText();

    engine::Ref<engine::Text> labelText_;
    TextType textType_ = TextType::ValueAndMax;
    std::string format_ = "{0}/{1}";
    engine::Ref<engine::Slider> slider_;
    engine::Ref<engine::Slider> listenedSlider_;
    engine::ListenerHandle listener_;
};

}  // namespace ui
