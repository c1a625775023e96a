/*
 * Shrinks a rectangle to a uniform `finishScale`.
 */
#include "ui/animation/simple/ScaleHideAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

// Restores full size, so an element hidden by an earlier play shows again before the next.
void ScaleHideAnimation::ResetAnimation() {
    Target().GetTransform().SetLocalScale(engine::Vector3::One());
}

engine::Tween ScaleHideAnimation::GetTween() {
    return engine::TransformTweens::ScaleLocal(Target().GetTransform(), finishScale, Duration());
}

}  // namespace ui
