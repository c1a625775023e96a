// Shows the children of a rectangle one after another by growing each from zero to 1 with
// `showObjectEase`. Child i of all n children (active or not) starts at (duration / 2) / n x i and
// grows for duration / 2; children whose own active flag is off keep their slot but get no tween.
// The animation's own ease bends the whole sequence on top of the children's ease.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class ShowGroupAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(ShowGroupAnimation)

public:
    engine::Ease showObjectEase = engine::Ease::OutBack;

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
