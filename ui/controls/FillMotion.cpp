/*
 * Builds the tweens of a 0..1 fill and drives a slider with them. MoveSlider picks Rise for a
 * higher target and Wrap for a lower one, and Wrap chains two Rise legs into a sequence. Both only
 * call the setter they are given, so the same movement serves other controls.
 */
#include "ui/controls/FillMotion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/Tweens.h"

namespace ui {

bool FillMotion::Approximately(float a, float b) {
    // The floor keeps the tolerance above zero: without it two zeros would compare 0 < 0 and count
    // as different.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

engine::Tween FillMotion::Rise(float from, float to, float duration, engine::Ease ease, Setter set) {
    return engine::Tweens::Virtual(from, to, duration, std::move(set)).SetEase(ease);
}

engine::Tween FillMotion::Wrap(float from, float to, float duration, engine::Ease ease, Setter set) {
    // From 0.8 to 0.3 the distance is 0.5, so a duration of 1 splits into legs of 0.4 and 0.6.
    const float distance = (1.0f - from) + to;
    if (distance == 0.0f) {
        return {};
    }
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(Rise(from, 1.0f, (1.0f - from) / distance * duration, ease, set));
    sequence.Append(Rise(0.0f, to, to / distance * duration, ease, std::move(set)));
    return sequence;
}

void FillMotion::MoveSlider(engine::Slider& slider, float target, float duration, const engine::TweenId& id,
                            engine::Component& owner, engine::AuthoredEvent<>& started,
                            engine::AuthoredEvent<>& finished) {
    const float value = slider.Value();
    if (Approximately(value, target)) {
        return;
    }
    engine::TweenManager::Kill(id);
    started.Invoke();
    engine::Ref<engine::Slider> sliderRef(slider);
    Setter set = [sliderRef](float v) {
        if (engine::Slider* s = sliderRef.Get()) {
            s->SetValue(v);
        }
    };
    const engine::Ease ease = engine::TweenSettings::DefaultEase;
    engine::Tween tween =
        value < target ? Rise(value, target, duration, ease, set) : Wrap(value, target, duration, ease, set);
    if (!tween.IsValid()) {
        slider.SetValue(target);
        return;
    }
    // The event is captured by reference and must live as long as the owner; the Ref check skips
    // the call once the owner is gone.
    tween.SetId(id).SetLink(owner).OnComplete([&finished, alive = engine::Ref<engine::Component>(owner)] {
        if (alive) {
            finished.Invoke();
        }
    });
}

}  // namespace ui
