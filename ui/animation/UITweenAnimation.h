// A tween animation with timing, easing and looping: the concrete animation supplies the bare
// tween (`GetTween`), this class adds the delay (taken once, before the first loop), the ease or
// curve and the loops. Nested into a sequence or group, the tween fires the animation's authored
// start event when it starts playing and its completion event when it completes.
#pragma once

#include "engine/base/TypeName.h"
#include "ui/animation/UITweenBaseAnimation.h"
#include "ui/animation/UITweenSettings.h"

namespace ui {

class UITweenAnimation : public UITweenBaseAnimation {
    ENGINE_TYPE_NAME(UITweenAnimation)

public:
    engine::Tween BuildTween(bool inSequence) override;

    float Duration() const { return timing_.duration; }
    float Delay() const { return timing_.delay; }

    Timing& GetTiming() { return timing_; }
    Easing& GetEasing() { return easing_; }
    Loops& GetLooping() { return looping_; }

protected:
    UITweenAnimation() = default;

    // The concrete tween: end value, duration and target.
    virtual engine::Tween GetTween() = 0;

private:
    Timing timing_;
    Easing easing_;
    Loops looping_;
};

}  // namespace ui
