/*
 * Builds ready-made tweens as getter, setter and lerp closures handed to To, which wraps them in a
 * core and passes it to Start. The closures own their copies of the caller's function objects, so
 * those may go away while the tween lives. No value is stepped here; registration hands the core
 * to the manager for that.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/tween/TweenPaths.h"

namespace engine {

Tween Tweens::Start(std::shared_ptr<detail::TweenCore> core, float duration) {
    core->duration = std::max(0.0, static_cast<double>(duration));
    core->ease = TweenSettings::DefaultEase;
    // Passes a copy of the pointer, so the core can still be moved into the handle afterwards.
    TweenManager::Register(core);
    return Tween(std::move(core));
}

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // Getter and setter share this one float; it lives as long as either closure and holds the
    // latest value.
    auto sink = std::make_shared<float>(from);
    return To<float>([sink] { return *sink; },
                     [sink, onUpdate = std::move(onUpdate)](const float& value) {
                         *sink = value;
                         if (onUpdate) {
                             onUpdate(value);
                         }
                     },
                     to, duration);
}

Tween Tweens::Color(Getter<engine::Color> getter, Setter<engine::Color> setter, engine::Color end,
                    float duration) {
    return To<engine::Color>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::Alpha(Getter<engine::Color> getter, Setter<engine::Color> setter, float end, float duration) {
    return To<float>(
        [getter] { return getter().a; },
        [getter, setter = std::move(setter)](const float& alpha) { setter(getter().WithAlpha(alpha)); }, end,
        duration);
}

namespace {
Vector2 Snap(Vector2 v) {
    return {Mathf::Round(v.x), Mathf::Round(v.y)};
}
}  // namespace

Tween Tweens::AnchoredPosition(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration,
                               bool snapping) {
    return To<Vector2>(std::move(getter), std::move(setter), end, duration,
                       [snapping](const Vector2& a, const Vector2& b, float t) {
                           Vector2 v = a + (b - a) * t;
                           return snapping ? Snap(v) : v;
                       });
}

Tween Tweens::PunchAnchoredPosition(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 punch,
                                    float duration, int vibrato, float elasticity, bool snapping) {
    return To<Vector2>(std::move(getter), std::move(setter), punch, duration,
                       [vibrato, elasticity, snapping](const Vector2& start, const Vector2& amount, float t) {
                           // The tween's end value is an amount here, not a destination: start 10,
                           // punch 4 and vibrato 2 at t = 0.125 give 10 + 4 * 0.875 = 13.5.
                           Vector2 v = start + amount * TweenPaths::Punch(t, vibrato, elasticity);
                           return snapping ? Snap(v) : v;
                       });
}

}  // namespace engine
