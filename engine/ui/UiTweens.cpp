/*
 * Each public function builds a tween from a getter and a setter on a component, and `Bind` then
 * ties the tween to that component. Values are written through the component's own setters, so
 * their side effects happen during the animation too.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// The lambdas below hold the component by reference, so the link is what keeps them from running
// on a destroyed one. A new tween here needs to go through this as well.
template <class C>
Tween Bind(Tween tween, C& component) {
    return tween.SetTarget(&component).SetLink(component);
}

}  // namespace

Tween UiTweens::Fade(CanvasGroup& group, float end, float duration) {
    return Bind(Tweens::To<float>([&group] { return group.Alpha(); },
                                  [&group](const float& a) { group.SetAlpha(a); }, end, duration),
                group);
}

Tween UiTweens::Fade(Graphic& graphic, float end, float duration) {
    // The callbacks carry the whole colour although only alpha has a target, so a fade and a
    // `ColorTo` running on one graphic both write the same property.
    return Bind(Tweens::Alpha([&graphic] { return graphic.GetColor(); },
                              [&graphic](const Color& c) { graphic.SetColor(c); }, end, duration),
                graphic);
}

Tween UiTweens::ColorTo(Graphic& graphic, Color end, float duration) {
    return Bind(Tweens::Color([&graphic] { return graphic.GetColor(); },
                              [&graphic](const Color& c) { graphic.SetColor(c); }, end, duration),
                graphic);
}

Tween UiTweens::Fill(Image& image, float end, float duration) {
    return Bind(Tweens::To<float>([&image] { return image.FillAmount(); },
                                  [&image](const float& f) { image.SetFillAmount(f); }, end, duration),
                image);
}

Tween UiTweens::Value(Slider& slider, float end, float duration) {
    // `SetValue` clamps and notifies at each step that changes the value: on a 0..10 slider, a
    // tween towards 15 stops moving at 10. With whole numbers the slider moves in jumps.
    return Bind(Tweens::To<float>([&slider] { return slider.Value(); },
                                  [&slider](const float& v) { slider.SetValue(v); }, end, duration),
                slider);
}

Tween UiTweens::AnchorPos(RectTransform& rect, Vector2 end, float duration) {
    return Bind(
        Tweens::AnchoredPosition([&rect] { return rect.AnchoredPosition(); },
                                 [&rect](const Vector2& p) { rect.SetAnchoredPosition(p); }, end, duration),
        rect);
}

}  // namespace engine
