/*
 * Rotates a transform by a tween whose mode decides how To() is understood.
 */
#include "ui/animation/TransformRotateAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

engine::Tween TransformRotateAnimation::GetTween() {
    // In the default mode To() is an amount: from 30 degrees about z, 90 ends at 120.
    return engine::TransformTweens::Rotate(Target(), To(), Duration(), rotateMode);
}

engine::Vector3 TransformRotateAnimation::PropertyValue() {
    return Target().EulerAngles();
}

void TransformRotateAnimation::SetPropertyValue(const engine::Vector3& value) {
    Target().SetEulerAngles(value);
}

}  // namespace ui
