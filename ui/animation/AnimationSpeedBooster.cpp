/*
 * Sets the tween manager's time scale to 5 or back to 1, and keeps the flag in step.
 */
#include "ui/animation/AnimationSpeedBooster.h"

#include "engine/tween/TweenManager.h"

namespace ui {

void AnimationSpeedBooster::BoosAnimationSpeed() {
    engine::TweenManager::SetTimeScale(BOOSTED_TIME_SCALE);
    isBoosting_ = true;
}

void AnimationSpeedBooster::ResetAnimationSpeed() {
    engine::TweenManager::SetTimeScale(1.0f);
    isBoosting_ = false;
}

}  // namespace ui
