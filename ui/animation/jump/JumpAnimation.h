// A one-off jump of a UI element onto another element's place, started by authored event
// listeners. Each start is a new tween; a running one is left to run beside it.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace ui::jump {

class JumpAnimation : public engine::Behaviour {
    ENGINE_TYPE_NAME(JumpAnimation)

public:
    static constexpr float JUMP_POWER = 2.0f;
    static constexpr int JUMP_COUNT = 1;
    static constexpr float DURATION = 0.7f;

    // Jumps the target to the world position `to` has now.
    void StartAnimation();

    void SetTo(engine::RectTransform* to) { to_ = engine::Ref<engine::RectTransform>(to); }
    void SetAnimationTarget(engine::RectTransform* target) {
        animationTarget_ = engine::Ref<engine::RectTransform>(target);
    }

private:
    engine::Ref<engine::RectTransform> to_;
    engine::Ref<engine::RectTransform> animationTarget_;
};

}  // namespace ui::jump
