// Base of the simple tween animations: one thing of one target component. Every member puts its
// start state in place itself in `ResetAnimation` instead of rewinding tweens by id.
#pragma once

#include "ui/animation/AnimationTargetSlot.h"
#include "ui/animation/UITweenAnimation.h"

namespace ui {

template <class T>
class UITweenAnimationT : public UITweenAnimation {
public:
    T* AnimationTarget() { return animationTarget_.Get(*this); }
    void SetAnimationTarget(T* target) { animationTarget_.Set(target); }

    void ResetAnimation() override = 0;

protected:
    UITweenAnimationT() = default;

    T& Target() { return animationTarget_.Required(*this); }

private:
    AnimationTargetSlot<T> animationTarget_;
};

}  // namespace ui
