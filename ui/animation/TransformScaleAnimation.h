// Tweens a transform's local scale to `to`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "ui/animation/UITweenComponentPropertyAnimation.h"

namespace ui {

// The scale is a vector, so each axis has its own end value: (1, 2, 1) from scale 1 stretches y
// alone. RectScalePulseAnimation takes one factor and comes back.
class TransformScaleAnimation : public UITweenComponentPropertyAnimation<engine::Transform, engine::Vector3> {
    ENGINE_TYPE_NAME(TransformScaleAnimation)

public:
    void SkipAnimationToEnd() override;

protected:
    engine::Tween GetTween() override;
    engine::Vector3 PropertyValue() override;
    void SetPropertyValue(const engine::Vector3& value) override;
};

}  // namespace ui
