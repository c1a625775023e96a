// Fades a canvas group in, from 0 to 1.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class FadeInAnimation : public UITweenAnimationT<engine::CanvasGroup> {
    ENGINE_TYPE_NAME(FadeInAnimation)

public:
    void ResetAnimation() override;
    void SkipAnimationToEnd() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
