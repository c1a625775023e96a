/*
 * Maps a progress to angles between two Euler angles and turns the target there, either at once or
 * through a tween.
 */
#include "ui/controls/SmoothRotation.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace ui {

engine::Vector3 SmoothRotation::AnglesAt(float progress) const {
    // Each axis is interpolated as a plain number: from 0 to 90 degrees, progress 0.5 gives 45 and
    // 1.5 gives 90.
    const float t = std::clamp(progress, 0.0f, 1.0f);
    return startEulerAngle_ + (endEulerAngle_ - startEulerAngle_) * t;
}

void SmoothRotation::Initialize(float progress) {
    engine::TweenManager::Kill(TweenKey());
    targetTransform_->GetTransform().SetEulerAngles(AnglesAt(progress));
}

void SmoothRotation::SetValue(float progress) {
    engine::TweenManager::Kill(TweenKey());
    engine::TransformTweens::RotateLocal(targetTransform_->GetTransform(), AnglesAt(progress), duration_,
                                         engine::RotateMode::Fast)
        .SetId(TweenKey());
}

}  // namespace ui
