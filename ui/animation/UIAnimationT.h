// An animation with a typed target component. The target is authored; when it is empty (never
// set, or its object destroyed) the component of that kind on the animation's own object is
// taken and remembered.
#pragma once

#include "engine/core/Ref.h"
#include "ui/animation/UIAnimation.h"

namespace ui {

template <class T>
class UIAnimationT : public UIAnimation {
public:
    // Null when neither the authored target nor the own object has a T.
    T* AnimationTarget() {
        if (!animationTarget_) {
            animationTarget_ = engine::Ref<T>(GetComponent<T>());
        }
        return animationTarget_.Get();
    }
    void SetAnimationTarget(T* target) { animationTarget_ = engine::Ref<T>(target); }

protected:
    UIAnimationT() = default;

private:
    engine::Ref<T> animationTarget_;
};

}  // namespace ui
