/*
 * Runs the life of a play: preparation, a one-frame wait, the subclass's own work, then the
 * completion events. The entry points lead to RunPlay, which owns the playing flag, while enabling
 * and disabling the component can start and stop plays.
 */
#include "ui/animation/UIAnimation.h"

#include <exception>

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace ui {

engine::Task<> UIAnimation::PlayAsync() {
    return RunPlay(this);
}

engine::Task<> UIAnimation::PlayOrSkipToEnd(UIAnimation* animation, bool skip) {
    if (animation == nullptr) {
        return engine::Task<>::CompletedTask();
    }
    if (skip) {
        animation->SkipAnimationToEnd();
        return engine::Task<>::CompletedTask();
    }
    return animation->PlayAsync();
}

void UIAnimation::Play() {
    PlayAsync().Forget();
}

void UIAnimation::ActivateSpeedUpAnimation(float multiplier) {
    // Only stored here; RunPlay checks the flag at the start of a play and then calls
    // SpeedUpAnimation.
    speedMultiplier_ = multiplier;
    animationIsSpeedUp_ = true;
}

void UIAnimation::DeactivateSpeedUpAnimation() {
    speedMultiplier_ = 1.0f;
    animationIsSpeedUp_ = false;
}

void UIAnimation::OnEnable() {
    if (autoPlayOnEnable_) {
        Play();
    }
}

void UIAnimation::OnDisable() {
    if (isPlaying_) {
        Stop();
    }
}

bool UIAnimation::IsGoingAway() {
    // Three signs are checked because they need not appear at the same moment during destruction.
    return IsDestroying() || GetGameObject().IsDestroying() ||
           DestroyCancellationToken().IsCancellationRequested();
}

engine::Task<> UIAnimation::RunPlay(UIAnimation* self) {
    // Every resumption asks the handle first: the component may be gone by then.
    engine::Ref<UIAnimation> alive(self);
    // Holds a failure until the playing flag has been cleared; it is rethrown at the end for
    // whoever awaits the task.
    std::exception_ptr failure;
    try {
        if (self->resetOnStartPlaying_) {
            self->ResetAnimation();
        }
        if (self->animationIsSpeedUp_) {
            self->SpeedUpAnimation();
        }
        // Set before the wait, so a disable during that frame already calls Stop.
        self->isPlaying_ = true;
        co_await engine::NextFrame(self->DestroyCancellationToken());
        if (alive && !self->IsGoingAway()) {
            self->onStarted_.Invoke();
            co_await self->InternalPlay();
            // Checked again because the component may have been destroyed while InternalPlay was
            // running, and then no completion event may fire.
            if (alive && !self->IsGoingAway()) {
                self->onCompletedCallbacks_.Raise();
                self->onCompleted_.Invoke();
            }
        }
    } catch (const engine::OperationCanceledException&) {
        // Destruction ends a play quietly.
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after success, cancellation and failure alike; the handle is asked because self may
    // no longer exist.
    if (UIAnimation* animation = alive.Get()) {
        animation->isPlaying_ = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace ui
