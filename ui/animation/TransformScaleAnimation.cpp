/*
 * Animates a transform's local scale, by tween or by writing it at once.
 */
#include "ui/animation/TransformScaleAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

void TransformScaleAnimation::SkipAnimationToEnd() {
    // Goes through the same setter as any direct write, so the end state is the exact To() value.
    SetPropertyValue(To());
}

engine::Tween TransformScaleAnimation::GetTween() {
    return engine::TransformTweens::ScaleLocal(Target(), To(), Duration());
}

engine::Vector3 TransformScaleAnimation::PropertyValue() {
    return Target().LocalScale();
}

void TransformScaleAnimation::SetPropertyValue(const engine::Vector3& value) {
    Target().SetLocalScale(value);
}

}  // namespace ui
