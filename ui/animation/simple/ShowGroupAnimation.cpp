/*
 * Zeroes the active children, then builds one sequence of staggered, overlapping scale tweens.
 */
#include "ui/animation/simple/ShowGroupAnimation.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace ui {

void ShowGroupAnimation::ResetAnimation() {
    engine::Transform& parent = Target().GetTransform();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Transform& child = parent.GetChild(i);
        if (child.GetGameObject().ActiveSelf()) {
            child.SetLocalScale(engine::Vector3::Zero());
        }
    }
}

engine::Tween ShowGroupAnimation::GetTween() {
    engine::Transform& parent = Target().GetTransform();
    engine::Sequence sequence = engine::Sequence::Create();
    const std::size_t count = parent.ChildCount();
    const float half = Duration() / 2.0f;
    for (std::size_t i = 0; i < count; ++i) {
        engine::Transform& child = parent.GetChild(i);
        if (!child.GetGameObject().ActiveSelf()) {
            continue;
        }
        // Zeroed here as well, so each child grows from zero even when no reset ran before.
        child.SetLocalScale(engine::Vector3::Zero());
        // With a duration of 1 and four children, half is 0.5: starts fall at 0, 0.125, 0.25 and
        // 0.375, and the last child finishes at 0.875.
        sequence.Insert(half / static_cast<float>(count) * static_cast<float>(i),
                        engine::TransformTweens::ScaleLocal(child, 1.0f, half).SetEase(showObjectEase));
    }
    return sequence;
}

}  // namespace ui
