// Moves a rectangle between `from` and `to` in Yoyo loops: 2 x `cyclesNumber` loops (a cycle is
// there and back), endless when `cyclesNumber` is negative, so by default it never completes alone.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class BouncingAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(BouncingAnimation)

public:
    engine::Vector2 from;
    engine::Vector2 to;
    int cyclesNumber = -1;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
