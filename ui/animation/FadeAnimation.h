// Fades a canvas group to an authored alpha when the component starts (its first enabled frame).
// Not a UIAnimation: nothing plays or awaits it.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace ui {

class FadeAnimation : public engine::Behaviour {
    ENGINE_TYPE_NAME(FadeAnimation)

public:
    void SetAnimationTarget(engine::CanvasGroup* target) {
        animationTarget_ = engine::Ref<engine::CanvasGroup>(target);
    }
    engine::CanvasGroup* AnimationTarget() const { return animationTarget_.Get(); }
    float EndValue() const { return endValue_; }
    void SetEndValue(float value) { endValue_ = value; }
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }

protected:
    void Start() override;

private:
    engine::Ref<engine::CanvasGroup> animationTarget_;
    float endValue_ = 0.0f;
    float duration_ = 0.0f;
};

}  // namespace ui
