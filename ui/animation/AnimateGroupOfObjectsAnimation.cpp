/*
 * Joins the child animations into one sequence and resets them through the same list. A missing
 * child is skipped by the reset but reported through FailMissing when building.
 */
#include "ui/animation/AnimateGroupOfObjectsAnimation.h"

#include "engine/tween/Sequence.h"

namespace ui {

void AnimateGroupOfObjectsAnimation::ResetAnimation() {
    for (const auto& child : childAnimations_) {
        if (UITweenBaseAnimation* animation = child.Get()) {
            animation->ResetAnimation();
        }
    }
}

engine::Tween AnimateGroupOfObjectsAnimation::GetTween() {
    engine::Sequence sequence = engine::Sequence::Create();
    // Three children and a duration of 0.6 start at 0, 0.2 and 0.4. An empty list never reaches
    // the division.
    const float count = static_cast<float>(childAnimations_.size());
    for (std::size_t i = 0; i < childAnimations_.size(); ++i) {
        UITweenBaseAnimation* animation = childAnimations_[i].Get();
        if (animation == nullptr) {
            FailMissing("a child animation");
        }
        // Nested in the call that built it: the engine refuses a tween that has stepped.
        sequence.Insert(static_cast<float>(i) * Duration() / count, animation->BuildTween(true));
    }
    return sequence;
}

}  // namespace ui
