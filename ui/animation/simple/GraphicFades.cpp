/*
 * Supplies the alpha write and the colour tween shared by the image and text fades.
 */
#include "ui/animation/simple/GraphicFades.h"

#include "engine/ui/UiTweens.h"

namespace ui {

void SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color color = graphic.GetColor();
    color.a = alpha;
    graphic.SetColor(color);
}

// The end colour is fixed here: opaque red (1, 0, 0, 1) with alpha 0 gives (1, 0, 0, 0).
engine::Tween FadeToBuildColour(engine::Graphic& graphic, float alpha, float duration) {
    engine::Color end = graphic.GetColor();
    end.a = alpha;
    return engine::UiTweens::ColorTo(graphic, end, duration);
}

}  // namespace ui
