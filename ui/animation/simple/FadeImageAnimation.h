// Fades an image from `from` to `to`. The tween runs to the colour the image has when it is built,
// with alpha `to`: a colour change made during the fade does not survive it.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/Image.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class FadeImageAnimation : public UITweenAnimationT<engine::Image> {
    ENGINE_TYPE_NAME(FadeImageAnimation)

public:
    float from = 0.0f;
    float to = 0.0f;

    void ResetAnimation() override;
    void SkipAnimationToEnd() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
