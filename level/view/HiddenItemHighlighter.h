// The ring a hint puts around a pet: a child object that is hidden when the pet wakes and shown
// when the item is highlighted. Shown with force (a level restored with the hint already given)
// its pulse starts at once; otherwise the ring pops in first. Either order of waking and showing
// works: a ring shown before its pet woke stays shown.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace level {

// The ring's animation: a pop-in whenever the ring is switched on, then an endless pulse.
class HighlightPulse : public engine::Behaviour {
    ENGINE_TYPE_NAME(HighlightPulse)
public:
    float popSeconds = 0.2f;
    float pulseSeconds = 0.5f;
    float pulseScale = 1.15f;

    // Skips the pop-in: pulses from full size now.
    void StartNow();
    bool IsPulsing() const { return pulse_.IsActive(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartPulse();

    engine::Vector3 scale_{1, 1, 1};
    bool scaleKept_ = false;
    engine::Tween pop_;
    engine::Tween pulse_;
};

class HiddenItemHighlighter : public engine::Behaviour {
    ENGINE_TYPE_NAME(HiddenItemHighlighter)
public:
    void SetHighlight(engine::GameObject& highlight);
    engine::Ref<engine::GameObject> Highlight() const { return highlight_; }
    void SetActive(bool value, bool force);

protected:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> highlight_;
    bool shown_ = false;
};

}  // namespace level
