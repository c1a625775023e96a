// Fades a canvas group out, from 1 to 0.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class FadeOutAnimation : public UITweenAnimationT<engine::CanvasGroup> {
    ENGINE_TYPE_NAME(FadeOutAnimation)

public:
    void ResetAnimation() override;
    void SkipAnimationToEnd() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
