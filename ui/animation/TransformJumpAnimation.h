// Jumps a transform to `to` in local or world space in `jumpsCount` hops of height `jumpPower`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "ui/animation/PositionType.h"
#include "ui/animation/UITweenComponentPropertyAnimation.h"

namespace ui {

class TransformJumpAnimation : public UITweenComponentPropertyAnimation<engine::Transform, engine::Vector3> {
    ENGINE_TYPE_NAME(TransformJumpAnimation)

public:
    float jumpPower = 1.0f;
    int jumpsCount = 1;
    PositionType positionType = PositionType::Local;

protected:
    engine::Tween GetTween() override;
    engine::Vector3 PropertyValue() override;
    void SetPropertyValue(const engine::Vector3& value) override;
};

}  // namespace ui
