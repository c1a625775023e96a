// Moves a rectangle's anchored position towards another rectangle's, which may itself move: each
// step goes to start + t x (target's current position - start). The start is taken at each build,
// right after a play's reset has put the rectangle back on the previous start; so with the reset
// on, every play starts from where the first one did (the origin before any build).
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "ui/animation/UITweenComponentAnimation.h"

namespace ui {

class RectAnchorFollowAnimation : public UITweenComponentAnimation<engine::RectTransform> {
    ENGINE_TYPE_NAME(RectAnchorFollowAnimation)

public:
    void SetTarget(engine::RectTransform* target) { target_ = target; }
    engine::Vector2 StartPosition() const { return startPosition_; }

    void ResetAnimation() override;

protected:
    engine::Tween GetTween() override;

private:
    engine::Ref<engine::RectTransform> target_;
    engine::Vector2 startPosition_;
};

}  // namespace ui
