// The movement shared by the smooth controls that show a 0..1 value (sliders, image fills): a
// value that rises tweens up to its target; a value that drops wraps through full, rising to 1
// and then from 0 to its target, the two legs sharing the duration in proportion to their
// distance. "Nothing to do" is decided by approximate equality, not by ==.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/reactive/AuthoredEvent.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/ui/Slider.h"

namespace ui {

class FillMotion {
public:
    using Setter = std::function<void(float)>;

    // |a - b| < max(1e-6 x max(|a|, |b|), 8 x the smallest positive float).
    static bool Approximately(float a, float b);

    // A tween of the shown value from `from` to `to`.
    static engine::Tween Rise(float from, float to, float duration, engine::Ease ease, Setter set);
    // Through full: `from` up to 1, then 0 up to `to`. Invalid when there is no distance to cover
    // (from 1 to 0): the caller shows `to` at once.
    static engine::Tween Wrap(float from, float to, float duration, engine::Ease ease, Setter set);

    // Moves a slider's value to `target` with the tweening engine's default ease: nothing when it
    // is there already; otherwise kills the tween of `id`, raises `started`, and rises or wraps,
    // raising `finished` when the movement completes. A wrap without distance sets the value at
    // once and raises no `finished`. The tween dies with `owner`.
    static void MoveSlider(engine::Slider& slider, float target, float duration, const engine::TweenId& id,
                           engine::Component& owner, engine::AuthoredEvent<>& started,
                           engine::AuthoredEvent<>& finished);
};

}  // namespace ui
