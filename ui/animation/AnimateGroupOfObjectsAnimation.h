// Plays a list of animations staggered: child i of n starts at i x duration / n, so `duration` is
// the span of the starts and the group lasts until its last child ends. Delay, ease and loops
// apply to the group as a whole; an empty list completes at once. The reset resets every child.
#pragma once

#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/UITweenComponentAnimation.h"

namespace ui {

class AnimateGroupOfObjectsAnimation : public UITweenComponentAnimation<engine::RectTransform> {
    ENGINE_TYPE_NAME(AnimateGroupOfObjectsAnimation)

public:
    std::vector<engine::Ref<UITweenBaseAnimation>>& ChildAnimations() { return childAnimations_; }

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;

private:
    std::vector<engine::Ref<UITweenBaseAnimation>> childAnimations_;
};

}  // namespace ui
