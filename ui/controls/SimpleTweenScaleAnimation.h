// Scales a button's target down while it is pressed. One tween is prepared at the first press
// (auto-kill off, id the component, starting from the scale at that moment) and kept for the
// component's life: a press plays it forward, a release plays it back from wherever it is. A
// change of scale or duration after the first press therefore has no effect.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/VornButtonAnimation.h"

namespace ui {

class SimpleTweenScaleAnimation : public VornButtonAnimation {
    ENGINE_TYPE_NAME(SimpleTweenScaleAnimation)

public:
    void PlayPressAnimation() override;
    void PlayReleaseAnimation() override;

    void SetAnimationTarget(engine::RectTransform* target) {
        animationTarget_ = engine::Ref<engine::RectTransform>(target);
    }
    engine::RectTransform* AnimationTarget() const { return animationTarget_.Get(); }
    float PressedScale() const { return pressedScale_; }
    void SetPressedScale(float scale) { pressedScale_ = scale; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    // The prepared tween; invalid before the first press.
    const engine::Tween& PreparedTween() const { return tweenAnimation_; }

protected:
    void OnDestroy() override;

private:
    // Throws InvalidOperationException without a target.
    engine::Tween& Prepared();

    engine::Ref<engine::RectTransform> animationTarget_;
    float pressedScale_ = 0.9f;
    float duration_ = 0.1f;
    engine::Tween tweenAnimation_;
};

}  // namespace ui
