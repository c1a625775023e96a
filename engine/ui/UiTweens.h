// Tweens of UI values: a canvas group's alpha, a graphic's colour and alpha, an image's fill,
// a slider's value and a rectangle's anchored position. Each targets and links to its
// component, so it ends itself once the component is gone.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

class UiTweens {
public:
    static Tween Fade(CanvasGroup& group, float end, float duration);
    static Tween Fade(Graphic& graphic, float end, float duration);
    static Tween ColorTo(Graphic& graphic, Color end, float duration);
    static Tween Fill(Image& image, float end, float duration);
    static Tween Value(Slider& slider, float end, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 end, float duration);
};

}  // namespace engine
