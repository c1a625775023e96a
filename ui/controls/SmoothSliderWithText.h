// A smooth slider with a "{0}/{1}" caption of its current and maximum value. The caption shows
// the target values at once, not the animated ones.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/controls/SmoothSlider.h"

namespace ui {

class SmoothSliderWithText : public SmoothSlider {
    ENGINE_TYPE_NAME(SmoothSliderWithText)

public:
    void DrawWithText();
    void DrawWithoutAnimationWithText();
    // Floats in the current culture's shortest form ("2.5/10"); nothing without a caption.
    void SetText();

    engine::Text* GetText() const { return text_.Get(); }
    void SetTextComponent(engine::Text* text) { text_ = text; }

private:
    engine::Ref<engine::Text> text_;
};

}  // namespace ui
