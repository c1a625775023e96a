/*
 * Gives the property animation base its colour tween, and lets it read and write the same
 * graphic's colour directly.
 */
#include "ui/animation/GraphicColorAnimation.h"

#include "engine/ui/UiTweens.h"

namespace ui {

engine::Tween GraphicColorAnimation::GetTween() {
    return engine::UiTweens::ColorTo(Target(), To(), Duration());
}

engine::Color GraphicColorAnimation::PropertyValue() {
    return Target().GetColor();
}

void GraphicColorAnimation::SetPropertyValue(const engine::Color& value) {
    Target().SetColor(value);
}

}  // namespace ui
