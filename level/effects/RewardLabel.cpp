/*
 * Runs a label's animation as three tweens started together in `OnEnable`: a pop in scale, a rise
 * and a delayed fade whose end switches the object off. `OnDisable` kills the three, so a label
 * switched off early leaves none running into its next showing.
 */
#include "level/effects/RewardLabel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/world/SpriteRenderer.h"

namespace level {

void RewardLabelAnimation::Awake() {
    // The resting scale is taken once, before `OnEnable` shrinks the label; reading it there would
    // pick up a scale left by an interrupted pop.
    scale_ = GetTransform().LocalScale();
}

void RewardLabelAnimation::OnEnable() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(scale_ * popScale);
    pop_ = engine::TransformTweens::ScaleLocal(transform, scale_, duration * 0.25f)
               .SetEase(engine::Ease::OutBack)
               .SetLink(*this);
    move_ =
        engine::TransformTweens::Move(transform, transform.Position() + engine::Vector3{0, rise, 0}, duration)
            .SetEase(engine::Ease::OutQuad)
            .SetLink(*this);
    engine::SpriteRenderer* renderer = GetComponent<engine::SpriteRenderer>();
    if (renderer != nullptr) {
        // The previous run faded alpha to 0, so a reused label needs it back at 1.
        renderer->SetColor(renderer->GetColor().WithAlpha(1.0f));
    }
    engine::Ref<engine::SpriteRenderer> target(renderer);
    engine::Ref<engine::GameObject> self(GetGameObject());
    // With a duration of 1 second the fade waits 0.6 and lasts 0.4, ending together with the rise;
    // the pop is over after 0.25.
    fade_ = engine::Tweens::Virtual(1.0f, 0.0f, duration * 0.4f,
                                    [target](float alpha) {
                                        if (engine::SpriteRenderer* r = target.Get()) {
                                            r->SetColor(r->GetColor().WithAlpha(alpha));
                                        }
                                    })
                .SetDelay(duration * 0.6f)
                .OnComplete([self] {
                    if (engine::GameObject* o = self.Get()) {
                        o->SetActive(false);
                    }
                })
                .SetLink(*this);
}

void RewardLabelAnimation::OnDisable() {
    pop_.Kill();
    move_.Kill();
    fade_.Kill();
}

}  // namespace level
