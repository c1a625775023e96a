// Fades a canvas group from `from` to `to`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class FadeCanvasAnimation : public UITweenAnimationT<engine::CanvasGroup> {
    ENGINE_TYPE_NAME(FadeCanvasAnimation)

public:
    float from = 0.0f;
    float to = 0.0f;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
