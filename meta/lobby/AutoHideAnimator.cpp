/*
 * Runs a timed show and hide as one coroutine, which owns the countdown. ShowAsync waits for the
 * show animation, then lowers timeToHide_ frame by frame and calls Hide once it is used up.
 * Callers steer a running countdown by writing timeToHide_, and isShowing_ stays set until the
 * loop has started the hide.
 */
#include "meta/lobby/AutoHideAnimator.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Time.h"

namespace meta {
namespace {

// Also null once destruction has begun, while the reference can still resolve; the coroutine asks
// again after its waits.
AutoHideAnimator* Alive(const engine::Ref<AutoHideAnimator>& self) {
    AutoHideAnimator* animator = self.Get();
    if (animator == nullptr || animator->IsDestroying() || animator->GetGameObject().IsDestroying()) {
        return nullptr;
    }
    return animator;
}

}  // namespace

void AutoHideAnimator::Awake() {
    if (auto* animation = showAnimation.Get()) {
        animation->ResetAnimation();
    }
}

void AutoHideAnimator::Show() {
    ShowAsync(engine::Ref<AutoHideAnimator>(this)).Forget();
}

void AutoHideAnimator::Hide() {
    if (auto* animation = showAnimation.Get(); animation != nullptr && animation->IsPlaying()) {
        animation->Stop();
    }
    if (auto* animation = hideAnimation.Get()) {
        animation->Play();
    }
}

void AutoHideAnimator::ForceHide() {
    auto* hide = hideAnimation.Get();
    if (!isShowing_ || (hide != nullptr && hide->IsPlaying())) {
        return;
    }
    if (auto* animation = showAnimation.Get(); animation != nullptr && animation->IsPlaying()) {
        animation->Stop();
    }
    timeToHide_ = 0.0f;
}

engine::Task<> AutoHideAnimator::PlayShowAnimationAsync() {
    return showAnimation ? showAnimation->PlayAsync() : engine::Task<>::CompletedTask();
}

engine::Task<> AutoHideAnimator::PlayHideAnimationAsync() {
    return hideAnimation ? hideAnimation->PlayAsync() : engine::Task<>::CompletedTask();
}

engine::Task<> AutoHideAnimator::ShowAsync(engine::Ref<AutoHideAnimator> self) {
    // A second coroutine would subtract the frame time twice per frame, so a repeated show just
    // refills the timer.
    if (self->isShowing_) {
        self->timeToHide_ = self->duration;
        co_return;
    }
    self->isShowing_ = true;
    // Hide is not awaited, so the previous one may still be playing although isShowing_ is already
    // false.
    if (auto* hide = self->hideAnimation.Get(); hide != nullptr && hide->IsPlaying()) {
        hide->Stop();
    }
    co_await self->PlayShowAnimationAsync();
    if (Alive(self) == nullptr) {
        co_return;
    }
    self->timeToHide_ = self->duration;
    for (;;) {
        AutoHideAnimator* animator = Alive(self);
        if (animator == nullptr) {
            co_return;
        }
        // Tested before subtracting: with a duration of 2 and frames of 0.5, four frames pass and
        // the fifth test hides.
        if (animator->timeToHide_ <= 0.0f) {
            animator->Hide();
            break;
        }
        animator->timeToHide_ -= engine::Time::DeltaTime();
        try {
            co_await engine::NextFrame(animator->DestroyCancellationToken());
        } catch (const engine::OperationCanceledException&) {
            co_return;
        }
    }
    self->isShowing_ = false;
}

}  // namespace meta
