// Moves a transform to `to` in local or world space; an explicit start is written in that space.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "ui/animation/PositionType.h"
#include "ui/animation/UITweenComponentPropertyAnimation.h"

namespace ui {

class TransformMoveAnimation : public UITweenComponentPropertyAnimation<engine::Transform, engine::Vector3> {
    ENGINE_TYPE_NAME(TransformMoveAnimation)

public:
    PositionType positionType = PositionType::Local;

protected:
    engine::Tween GetTween() override;
    engine::Vector3 PropertyValue() override;
    void SetPropertyValue(const engine::Vector3& value) override;
};

}  // namespace ui
