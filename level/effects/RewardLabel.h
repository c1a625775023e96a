// A praise label: the component its template carries, and the animation that plays whenever the
// label is switched on (it pops in, rises and fades over one second, then switches its object off
// again, so the service that shows it never has to).
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

namespace level {

class RewardLabelAnimation : public engine::Behaviour {
    ENGINE_TYPE_NAME(RewardLabelAnimation)
public:
    float duration = 1.0f;
    float rise = 0.6f;
    float popScale = 0.6f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector3 scale_{1, 1, 1};
    engine::Tween pop_;
    engine::Tween move_;
    engine::Tween fade_;
};

class RewardLabel : public engine::Behaviour {
    ENGINE_TYPE_NAME(RewardLabel)
public:
    // The tween component that animates the label.
    engine::Ref<RewardLabelAnimation> Manager;
    void PlayRewardAnimation() {}
};

}  // namespace level
