// Shrinks a rectangle from scale 1 to `finishScale`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class ScaleHideAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(ScaleHideAnimation)

public:
    float finishScale = 0.1f;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
