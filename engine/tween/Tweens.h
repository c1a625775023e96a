// Makes tweens. Every tween here runs from the value its getter gives when the tween starts
// (after its delay) to an end value, with the project's default ease; the shortcuts for engine
// types (transforms, and later graphics, canvas groups, sliders, texts) are thin wrappers over
// `To`, so a new one is a getter, a setter and an end value.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/tween/PropertyTweenCore.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

class Tweens {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(const T&)>;
    // value = lerp(start, end, t); t may leave 0..1 (overshooting eases, Incremental loops).
    template <class T>
    using Lerp = std::function<T(const T& start, const T& end, float t)>;

    // A value with +, - and * float (float, vectors, colours), along the straight line.
    template <class T>
    static Tween To(Getter<T> getter, Setter<T> setter, T end, float duration) {
        return To<T>(std::move(getter), std::move(setter), std::move(end), duration,
                     [](const T& a, const T& b, float t) { return a + (b - a) * t; });
    }

    // Any value, along `lerp`.
    template <class T>
    static Tween To(Getter<T> getter, Setter<T> setter, T end, float duration, Lerp<T> lerp) {
        auto core = std::make_shared<detail::PropertyTweenCore<T>>(std::move(getter), std::move(setter),
                                                                   std::move(end), std::move(lerp));
        return Start(std::move(core), duration);
    }

    // A float that lives only in the tween: `onUpdate` receives every value from `from` to `to`.
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onUpdate);

    static Tween Color(Getter<engine::Color> getter, Setter<engine::Color> setter, engine::Color end,
                       float duration);
    // Only the alpha moves; red, green and blue are read anew at every step, so a colour change
    // made meanwhile stays.
    static Tween Alpha(Getter<engine::Color> getter, Setter<engine::Color> setter, float end, float duration);

    // The anchored position of a layout rectangle; with `snapping` every value is rounded to whole
    // units.
    static Tween AnchoredPosition(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration,
                                  bool snapping = false);
    // Swings from the start towards start + `punch` and back `vibrato` times, the swings past the
    // start reaching `elasticity` (0 to 1) of the forward swing, and ends at the start.
    static Tween PunchAnchoredPosition(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 punch,
                                       float duration, int vibrato = 10, float elasticity = 1.0f,
                                       bool snapping = false);

    // Fills in the shared defaults of a new core, registers it and hands out its handle.
    static Tween Start(std::shared_ptr<detail::TweenCore> core, float duration);
};

}  // namespace engine
