// Moves a rectangle's anchored position to `to`, without snapping.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/UITweenComponentPropertyAnimation.h"

namespace ui {

// The destination is the fixed value To(), unlike RectAnchorFollowAnimation, which follows a
// moving rectangle. Tween, skip, read and write all use the anchored position, so they must be
// changed together.
class RectAnchorPositionAnimation
    : public UITweenComponentPropertyAnimation<engine::RectTransform, engine::Vector2> {
    ENGINE_TYPE_NAME(RectAnchorPositionAnimation)

public:
    void SkipAnimationToEnd() override;

protected:
    engine::Tween GetTween() override;
    engine::Vector2 PropertyValue() override;
    void SetPropertyValue(const engine::Vector2& value) override;
};

}  // namespace ui
