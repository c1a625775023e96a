// The speed booster: keeps no count and no saved scale; calling either operation twice is the
// same as calling it once. Game time (`Time`) is not touched, only the tween time scale.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/di/Inject.h"
#include "ui/animation/IAnimationSpeedBooster.h"

namespace ui {

class AnimationSpeedBooster final : public IAnimationSpeedBooster {
    ENGINE_TYPE_NAME(AnimationSpeedBooster)

public:
    using Interfaces = engine::Interfaces<IAnimationSpeedBooster>;

    static constexpr float BOOSTED_TIME_SCALE = 5.0f;

    bool IsBoosting() const override { return isBoosting_; }
    void BoosAnimationSpeed() override;
    void ResetAnimationSpeed() override;

private:
    bool isBoosting_ = false;
};

}  // namespace ui
