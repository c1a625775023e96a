// Lets the player hurry the staged animations after a level: boosting sets the global tween time
// scale, so every running and future tween of the application runs five times as fast.
#pragma once

namespace ui {

class IAnimationSpeedBooster {
public:
    virtual ~IAnimationSpeedBooster() = default;
    virtual bool IsBoosting() const = 0;
    virtual void BoosAnimationSpeed() = 0;
    virtual void ResetAnimationSpeed() = 0;
};

}  // namespace ui
