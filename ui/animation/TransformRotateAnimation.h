// Rotates a transform to the Euler angles `to` in `rotateMode`; by default `to` is added to the
// current rotation about the object's own axes. An explicit start sets the world Euler angles.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenTypes.h"
#include "ui/animation/UITweenComponentPropertyAnimation.h"

namespace ui {

class TransformRotateAnimation
    : public UITweenComponentPropertyAnimation<engine::Transform, engine::Vector3> {
    ENGINE_TYPE_NAME(TransformRotateAnimation)

public:
    engine::RotateMode rotateMode = engine::RotateMode::LocalAxisAdd;

protected:
    engine::Tween GetTween() override;
    engine::Vector3 PropertyValue() override;
    void SetPropertyValue(const engine::Vector3& value) override;
};

}  // namespace ui
