// The authored settings every tween animation applies on top of its own tween: timing (delay,
// duration), easing (a named ease or a curve) and looping, plus where a property animation starts.
#pragma once

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace ui {

struct Timing {
    float delay = 0.0f;
    float duration = 1.0f;
};

struct Easing {
    bool useCurve = false;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear();
    engine::Ease ease = engine::Ease::InOutQuad;

    void AddEasing(engine::Tween& tween) const;
};

struct Loops {
    bool useLoops = false;
    int numOfLoops = 1;  // -1 is endless
    engine::LoopType loopType = engine::LoopType::Restart;
};

enum class FromSource {
    Self = 0,      // the property's value when the tween starts
    Explicit = 1,  // `from`, put in place by the reset
};

template <class TValue>
struct Values {
    FromSource fromSource = FromSource::Self;
    TValue from{};
    TValue to{};

    // Whether the authoring tools show `from`.
    bool ShowFromProperty() const { return fromSource == FromSource::Explicit; }
};

}  // namespace ui
