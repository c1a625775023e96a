// Rotates a rectangle to the Euler angles `to` in `rotateMode`, `cyclesNumber` Restart loops.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class RotateAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(RotateAnimation)

public:
    engine::Vector3 from;
    engine::Vector3 to;
    engine::RotateMode rotateMode = engine::RotateMode::LocalAxisAdd;
    int cyclesNumber = 1;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
