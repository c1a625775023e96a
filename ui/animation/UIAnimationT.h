// An animation with a typed target component. The target is authored; when it is empty (never
// set, or its object destroyed) the component of that kind on the animation's own object is
// taken and remembered.
#pragma once

#include "ui/animation/AnimationTargetSlot.h"
#include "ui/animation/UIAnimation.h"

namespace ui {

template <class T>
class UIAnimationT : public UIAnimation {
public:
    // Null when neither the authored target nor the own object has a T.
    T* AnimationTarget() { return animationTarget_.Get(*this); }
    void SetAnimationTarget(T* target) { animationTarget_.Set(target); }

protected:
    UIAnimationT() = default;

private:
    AnimationTargetSlot<T> animationTarget_;
};

}  // namespace ui
