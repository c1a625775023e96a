// Shows a toast and hides it again `duration` seconds (scaled game time) after its show animation
// has ended. A show during the countdown restarts it at `duration`; a show during the show
// animation changes nothing, since the countdown starts at `duration` when the animation ends.
// The hide animation is started, not awaited. Destruction ends the countdown without hiding.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/animation/UIAnimation.h"

namespace meta {

class AutoHideAnimator : public engine::Behaviour {
    ENGINE_TYPE_NAME(AutoHideAnimator)
public:
    static constexpr float DEFAULT_DURATION = 2.0f;

    void Show();
    void Hide();
    // Ends the countdown at the next frame; nothing when not showing or while hiding.
    void ForceHide();
    void ResetHideTimer() { timeToHide_ = 0.0f; }
    void UpdateHideTimer() { timeToHide_ = duration; }
    engine::Task<> PlayShowAnimationAsync();
    engine::Task<> PlayHideAnimationAsync();

    bool IsShowing() const { return isShowing_; }
    float TimeToHide() const { return timeToHide_; }

    // Authored.
    float duration = DEFAULT_DURATION;
    engine::Ref<ui::UIAnimation> showAnimation;
    engine::Ref<ui::UIAnimation> hideAnimation;

protected:
    void Awake() override;

private:
    static engine::Task<> ShowAsync(engine::Ref<AutoHideAnimator> self);

    float timeToHide_ = 0.0f;
    bool isShowing_ = false;
};

}  // namespace meta
