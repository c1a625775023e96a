// Moves a rectangle to the world position `to` has when the tween is built, while its scale
// follows `scaleCurve` over the elapsed part of the duration (not eased, delay excluded). The
// place and scale of the first activation (or of the first reset, if that came first) are kept
// for life: every reset goes back to them.
#pragma once

#include <optional>

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/simple/UITweenAnimationT.h"

namespace ui {

class JumpAnimation : public UITweenAnimationT<engine::RectTransform> {
    ENGINE_TYPE_NAME(JumpAnimation)

public:
    JumpAnimation();

    engine::AnimationCurve scaleCurve;

    void SetTo(engine::RectTransform* to) { to_ = to; }
    const std::optional<engine::Vector3>& InitialScale() const { return initialScale_; }
    const std::optional<engine::Vector3>& InitialPosition() const { return initialPosition_; }

    void ResetAnimation() override;

protected:
    void Awake() override;
    engine::Tween GetTween() override;

private:
    void RememberInitialValues();

    engine::Ref<engine::RectTransform> to_;
    std::optional<engine::Vector3> initialScale_;
    std::optional<engine::Vector3> initialPosition_;
};

}  // namespace ui
