// Fades a text from `from` to `to`, towards the colour it has when the tween is built.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/ui/Text.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class FadeTextAnimation : public UITweenAnimationT<engine::Text> {
    ENGINE_TYPE_NAME(FadeTextAnimation)

public:
    float from = 0.0f;
    float to = 0.0f;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
