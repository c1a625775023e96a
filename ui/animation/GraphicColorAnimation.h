// Tweens a graphic's colour to `to`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"
#include "ui/animation/UITweenComponentPropertyAnimation.h"

namespace ui {

// Writing the property replaces the whole colour, alpha included. GrapthicAlphaAnimation is the
// one to use where red, green and blue must keep their current values.
class GraphicColorAnimation : public UITweenComponentPropertyAnimation<engine::Graphic, engine::Color> {
    ENGINE_TYPE_NAME(GraphicColorAnimation)

protected:
    engine::Tween GetTween() override;
    engine::Color PropertyValue() override;
    void SetPropertyValue(const engine::Color& value) override;
};

}  // namespace ui
