/*
 * Redraws the slider and then writes its caption from the stored values, so the caption does not
 * wait for the movement to end.
 */
#include "ui/controls/SmoothSliderWithText.h"

#include "engine/base/StringFormat.h"

namespace ui {

void SmoothSliderWithText::DrawWithText() {
    Draw();
    SetText();
}

void SmoothSliderWithText::DrawWithoutAnimationWithText() {
    DrawWithoutAnimation();
    SetText();
}

void SmoothSliderWithText::SetText() {
    if (engine::Text* text = text_.Get()) {
        text->SetText(engine::StringFormat::Format("{0}/{1}", CurrentValue(), MaxValue()));
    }
}

}  // namespace ui
