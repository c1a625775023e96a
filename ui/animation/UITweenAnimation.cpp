/*
 * Turns the bare tween of a concrete animation into the configured one, layering delay, ease,
 * event callbacks and loops on it.
 */
#include "ui/animation/UITweenAnimation.h"

#include "engine/core/Ref.h"

namespace ui {

engine::Tween UITweenAnimation::BuildTween(bool inSequence) {
    engine::Tween tween = GetTween();
    tween.SetDelay(timing_.delay);
    easing_.AddEasing(tween);
    if (inSequence) {
        // The callbacks hold a Ref and look it up again, so they do nothing once the component is
        // gone.
        engine::Ref<UITweenAnimation> self(this);
        tween.OnPlay([self] {
            if (UITweenAnimation* animation = self.Get()) {
                animation->OnStartedEvent().Invoke();
            }
        });
        tween.OnComplete([self] {
            if (UITweenAnimation* animation = self.Get()) {
                animation->OnCompletedEvent().Invoke();
            }
        });
    }
    // With the flag off, loops that GetTween set itself stay as they are, such as the Yoyo pair of
    // PulseAnimation.
    if (looping_.useLoops) {
        tween.SetLoops(looping_.numOfLoops, looping_.loopType);
    }
    return tween;
}

}  // namespace ui
