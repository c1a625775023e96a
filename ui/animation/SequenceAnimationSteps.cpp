/*
 * Lets each kind of step add its part to a sequence under construction, with the animation steps
 * handing skip and reset on to the animation they refer to.
 */
#include "ui/animation/SequenceAnimationSteps.h"

#include "engine/base/Exceptions.h"

namespace ui {

void AnimationStep::SkipToEnd() {
    Required().SkipAnimationToEnd();
}

void AnimationStep::Reset() {
    Required().ResetAnimation();
}

UITweenAnimation& AnimationStep::Required() const {
    UITweenAnimation* animation = animation_.Get();
    // Skip and reset come through here too, so a missing animation makes them throw as well as the
    // build.
    if (animation == nullptr) {
        throw engine::InvalidOperationException(
            "Failed to build the sequence step: its animation is missing");
    }
    return *animation;
}

void AppendAnimation::Build(engine::Sequence& sequence) {
    // The argument tells the animation that its tween is being built for a sequence.
    sequence.Append(Required().BuildTween(true));
}

void JoinAnimation::Build(engine::Sequence& sequence) {
    sequence.Join(Required().BuildTween(true));
}

void AppendEvent::Build(engine::Sequence& sequence) {
    std::shared_ptr<engine::AuthoredEvent<>> event = targetEvent_;
    sequence.AppendCallback([event] { event->Invoke(); });
}

}  // namespace ui
