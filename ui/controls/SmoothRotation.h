// Turns a transform between two Euler angles by a progress from 0 to 1 (clamped), at once or
// smoothly the shortest way. One movement runs at a time (a private tween id).
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenId.h"

namespace ui {

class SmoothRotation : public engine::Behaviour {
    ENGINE_TYPE_NAME(SmoothRotation)

public:
    // Kills the running tween and sets the world rotation at once.
    void Initialize(float progress);
    // Kills the running tween and tweens the local rotation over `duration`; not awaited.
    void SetValue(float progress);

    // The transform of `target`.
    void SetTarget(engine::GameObject* target) { targetTransform_ = target; }
    void SetDuration(float seconds) { duration_ = seconds; }
    void SetAngles(engine::Vector3 startEulerAngle, engine::Vector3 endEulerAngle) {
        startEulerAngle_ = startEulerAngle;
        endEulerAngle_ = endEulerAngle;
    }
    engine::TweenId TweenKey() const { return engine::TweenId(&tweenId_); }

private:
    engine::Vector3 AnglesAt(float progress) const;

    char tweenId_ = 0;  // its address is the id of this rotation's tweens
    engine::Ref<engine::GameObject> targetTransform_;
    float duration_ = 0.0f;
    engine::Vector3 startEulerAngle_;
    engine::Vector3 endEulerAngle_;
};

}  // namespace ui
