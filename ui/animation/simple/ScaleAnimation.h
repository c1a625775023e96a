// Scales a rectangle from `from` to `to`.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

// Both ends are authored as vectors, so each axis can scale by its own amount.
class ScaleAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(ScaleAnimation)

public:
    // Read by the reset alone.
    engine::Vector3 from;
    // Read when the tween is built and again by a skip.
    engine::Vector3 to;

    void ResetAnimation() override;
    void SkipAnimationToEnd() override;

protected:
    engine::Tween GetTween() override;
};

}  // namespace ui
