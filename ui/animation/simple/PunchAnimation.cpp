/*
 * Builds one of four punch tweens, chosen by `type`. Position, rotation and scale use ready-made
 * transform tweens, while the anchored position is punched through a getter and a setter passed in
 * here.
 */
#include "ui/animation/simple/PunchAnimation.h"

#include "engine/core/Ref.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace ui {

void PunchAnimation::ResetAnimation() {
    Target().GetTransform().SetLocalScale(engine::Vector3::One());
}

engine::Tween PunchAnimation::GetTween() {
    engine::RectTransform& rect = Target();
    engine::Transform& transform = rect.GetTransform();
    switch (type) {
        case PunchType::AnchorPos: {
            // The getter and setter share a Ref instead of the raw rectangle: once it is gone,
            // reads give a zero vector and writes are skipped.
            engine::Ref<engine::RectTransform> target(rect);
            return engine::Tweens::PunchAnchoredPosition(
                       [target] { return target ? target->AnchoredPosition() : engine::Vector2{}; },
                       [target](const engine::Vector2& value) {
                           if (engine::RectTransform* live = target.Get()) {
                               live->SetAnchoredPosition(value);
                           }
                       },
                       engine::Vector2{amount.x, amount.y}, Duration(), vibrato, elasticity, false)
                .SetTarget(&rect);
        }
        case PunchType::Rotation:
            return engine::TransformTweens::PunchRotation(transform, amount, Duration(), vibrato, elasticity);
        case PunchType::Scale:
            return engine::TransformTweens::PunchScale(transform, amount, Duration(), vibrato, elasticity);
        case PunchType::Position:
        // A value outside the enum, for instance from stale authored data, is treated as Position.
        default:
            return engine::TransformTweens::PunchPosition(transform, amount, Duration(), vibrato, elasticity,
                                                          false);
    }
}

}  // namespace ui
