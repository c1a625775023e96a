/*
 * Moves a rectangle to a destination while an update callback scales it along a curve. The
 * starting position and scale are captured once, at activation or at the first reset, and both the
 * reset and the scaling build on them.
 */
#include "ui/animation/simple/JumpAnimation.h"

#include <memory>

#include "engine/tween/TransformTweens.h"

namespace ui {

JumpAnimation::JumpAnimation()
    : scaleCurve(std::vector<engine::Keyframe>{{1.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}) {}

void JumpAnimation::Awake() {
    UITweenAnimationT::Awake();
    // Target() fails when there is no target, so activation checks first and leaves the capture to
    // the first reset.
    if (AnimationTarget() != nullptr) {
        RememberInitialValues();
    }
}

void JumpAnimation::RememberInitialValues() {
    engine::Transform& transform = Target().GetTransform();
    // A filled value is never overwritten; otherwise a reset after a jump would capture the
    // landing place as the start.
    if (!initialPosition_) {
        initialPosition_ = transform.Position();
    }
    if (!initialScale_) {
        initialScale_ = transform.LocalScale();
    }
}

void JumpAnimation::ResetAnimation() {
    RememberInitialValues();
    engine::Transform& transform = Target().GetTransform();
    transform.SetPosition(*initialPosition_);
    transform.SetLocalScale(*initialScale_);
}

engine::Tween JumpAnimation::GetTween() {
    engine::RectTransform& rect = Target();
    if (!to_) {
        FailMissing("the destination");
    }
    engine::Tween tween =
        engine::TransformTweens::Move(rect.GetTransform(), to_->GetTransform().Position(), Duration(), false);
    tween.SetLink(GetGameObject());
    // The update reads its own tween's clock; a weak hold keeps the tween from owning itself.
    std::weak_ptr<engine::detail::TweenCore> weak = tween.Core();
    engine::Ref<engine::GameObject> object(rect.GetGameObject());
    // The scale falls back to 1 when the tween is built before any capture.
    engine::Vector3 scale = initialScale_.value_or(engine::Vector3::One());
    engine::AnimationCurve curve = scaleCurve;
    tween.OnUpdate([weak, object, scale, curve] {
        engine::Tween self(weak.lock());
        engine::GameObject* o = object.Get();
        // Either the object or the tween may be gone by the time an update runs.
        if (o == nullptr || !self.IsValid()) {
            return;
        }
        float duration = self.Duration();
        // With a duration of 2 and 0.5 elapsed the curve is read at 0.25; a zero duration reads it
        // at 1 instead of dividing by zero.
        float fraction = duration > 0.0f ? self.Elapsed() / duration : 1.0f;
        o->GetTransform().SetLocalScale(scale * curve.Evaluate(fraction));
    });
    return tween;
}

}  // namespace ui
