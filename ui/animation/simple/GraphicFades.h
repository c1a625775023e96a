// Alpha changes of a graphic that keep its red, green and blue.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace ui {

void SetAlpha(engine::Graphic& graphic, float alpha);
// A colour tween to the graphic's colour of now with alpha `alpha`; unlike a fade, it does not
// re-read the colour at each step.
engine::Tween FadeToBuildColour(engine::Graphic& graphic, float alpha, float duration);

}  // namespace ui
