/*
 * Gives a tween either the authored curve or the named ease.
 */
#include "ui/animation/UITweenSettings.h"

namespace ui {

void Easing::AddEasing(engine::Tween& tween) const {
    if (useCurve) {
        tween.SetEase(curve);
    } else {
        tween.SetEase(ease);
    }
}

}  // namespace ui
