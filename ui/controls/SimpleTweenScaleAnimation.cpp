/*
 * Press and release both go through Prepared, which builds the tween on first use and hands back
 * the same one afterwards.
 */
#include "ui/controls/SimpleTweenScaleAnimation.h"

#include "engine/base/Exceptions.h"
#include "engine/tween/TransformTweens.h"

namespace ui {

engine::Tween& SimpleTweenScaleAnimation::Prepared() {
    if (!tweenAnimation_.IsValid()) {
        engine::RectTransform* target = animationTarget_.Get();
        if (target == nullptr) {
            throw engine::InvalidOperationException("Failed to prepare the press animation of '" + Name() +
                                                    "': it has no target");
        }
        tweenAnimation_ =
            engine::TransformTweens::ScaleLocal(target->GetTransform(), pressedScale_, duration_);
        // Auto-kill must stay off: a tween discarded at the end of the press would leave the
        // release nothing to play backwards.
        tweenAnimation_.SetAutoKill(false).SetId(engine::TweenId(this));
        tweenAnimation_.Rewind();
    }
    return tweenAnimation_;
}

void SimpleTweenScaleAnimation::PlayPressAnimation() {
    Prepared().PlayForward();
}

void SimpleTweenScaleAnimation::PlayReleaseAnimation() {
    Prepared().PlayBackwards();
}

void SimpleTweenScaleAnimation::OnDestroy() {
    // A component destroyed before its first use has no tween to kill.
    if (tweenAnimation_.IsValid()) {
        tweenAnimation_.Kill();
    }
}

}  // namespace ui
