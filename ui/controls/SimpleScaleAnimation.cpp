/*
 * Prepares one scale tween in the constructor, holds it at its start until StartAnimation plays
 * it, and kills it on destruction.
 */
#include "ui/controls/SimpleScaleAnimation.h"

#include "engine/tween/TransformTweens.h"

namespace ui {

SimpleScaleAnimation::SimpleScaleAnimation(engine::RectTransform& animationTarget, engine::Vector2 endSize,
                                           float duration)
    : animationTarget_(animationTarget), endSize_(endSize), duration_(duration) {
    tweenAnimation_ = engine::TransformTweens::ScaleLocal(
        animationTarget.GetTransform(), engine::Vector3{endSize_.x, endSize_.y, 0.0f}, duration_);
    // With auto-kill off the tween outlives its end, so a later StartAnimation still has a tween
    // to call.
    tweenAnimation_.SetAutoKill(false).SetId(engine::TweenId(this));
    tweenAnimation_.Rewind();
}

void SimpleScaleAnimation::StartAnimation() {
    tweenAnimation_.PlayForward();
}

void SimpleScaleAnimation::OnDestroy() {
    tweenAnimation_.Kill();
}

}  // namespace ui
