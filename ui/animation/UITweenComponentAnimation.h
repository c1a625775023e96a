// A tween animation of one target component (a transform counts as one).
#pragma once

#include "ui/animation/AnimationTargetSlot.h"
#include "ui/animation/UITweenAnimation.h"

namespace ui {

template <class T>
class UITweenComponentAnimation : public UITweenAnimation {
public:
    // Null when neither the authored target nor the own object has one.
    T* AnimationTarget() { return animationTarget_.Get(*this); }
    void SetAnimationTarget(T* target) { animationTarget_.Set(target); }

protected:
    UITweenComponentAnimation() = default;

    // The target, or the play's failure when there is none.
    T& Target() { return animationTarget_.Required(*this); }

private:
    AnimationTargetSlot<T> animationTarget_;
};

}  // namespace ui
