// Moves a rectangle's anchored position from `from` to `to`, without snapping.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class MoveAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(MoveAnimation)

public:
    engine::Vector2 from;
    engine::Vector2 to;

    void ResetAnimation() override;
    void SkipAnimationToEnd() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
