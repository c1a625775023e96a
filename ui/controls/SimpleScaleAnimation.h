// A one-way scale for authored event listeners: prepared when the component is created (from
// the scale at that moment), played forward by `StartAnimation`; once at its end, further calls
// leave it there.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace ui {

class SimpleScaleAnimation : public engine::Behaviour {
    ENGINE_TYPE_NAME(SimpleScaleAnimation)

public:
    // The tween is prepared here, so the target is a constructor argument.
    SimpleScaleAnimation(engine::RectTransform& animationTarget, engine::Vector2 endSize,
                         float duration = 0.1f);

    void StartAnimation();
    const engine::Tween& PreparedTween() const { return tweenAnimation_; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::RectTransform> animationTarget_;
    engine::Vector2 endSize_;
    float duration_;
    engine::Tween tweenAnimation_;
};

}  // namespace ui
