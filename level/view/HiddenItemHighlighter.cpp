/*
 * Switches the hint ring on and off and animates its scale. Enabling the ring starts the pop-in,
 * whose completion starts the looping pulse; disabling it kills both tweens.
 */
#include "level/view/HiddenItemHighlighter.h"

#include "engine/tween/TransformTweens.h"

namespace level {

void HighlightPulse::Awake() {
    // Kept once, since enabling sets the scale to zero and a later reading could catch a tween
    // midway and shrink the ring for good.
    if (!scaleKept_) {
        scale_ = GetTransform().LocalScale();
        scaleKept_ = true;
    }
}

void HighlightPulse::OnEnable() {
    Awake();
    GetTransform().SetLocalScale(engine::Vector3{0, 0, 0});
    pop_ = engine::TransformTweens::ScaleLocal(GetTransform(), scale_, popSeconds)
               .SetEase(engine::Ease::OutBack)
               .OnComplete([self = engine::Ref<HighlightPulse>(this)] {
                   if (HighlightPulse* pulse = self.Get()) {
                       pulse->StartPulse();
                   }
               })
               .SetLink(*this);
}

void HighlightPulse::OnDisable() {
    pop_.Kill();
    pulse_.Kill();
}

void HighlightPulse::StartNow() {
    Awake();
    // Kills the pop-in that switching the ring on has just started, so two tweens don't drive the
    // same scale.
    pop_.Kill();
    StartPulse();
}

void HighlightPulse::StartPulse() {
    pulse_.Kill();
    GetTransform().SetLocalScale(scale_);
    // From scale 1 it grows to 1.15 in half a second and returns in the next, until killed.
    pulse_ = engine::TransformTweens::ScaleLocal(GetTransform(), scale_ * pulseScale, pulseSeconds)
                 .SetEase(engine::Ease::InOutSine)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetLink(*this);
}

void HiddenItemHighlighter::SetHighlight(engine::GameObject& highlight) {
    highlight_ = highlight;
}

void HiddenItemHighlighter::Awake() {
    if (!shown_) {
        if (engine::GameObject* ring = highlight_.Get()) {
            ring->SetActive(false);
        }
    }
}

void HiddenItemHighlighter::SetActive(bool value, bool force) {
    // Recorded even without a ring, so that a later waking doesn't hide a ring already asked for.
    shown_ = value;
    engine::GameObject* ring = highlight_.Get();
    if (ring == nullptr) {
        return;
    }
    ring->SetActive(value);
    if (value && force) {
        if (auto* pulse = ring->GetComponent<HighlightPulse>()) {
            pulse->StartNow();
        }
    }
}

}  // namespace level
