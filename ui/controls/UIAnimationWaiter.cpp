/*
 * Walks the animation list in order, suspends on each entry that is playing when reached, and adds
 * the extra delay only if it suspended at all. With an idle, a playing and another idle entry and
 * an extra time of 0.5, there is one wait and then a 0.5 second delay.
 */
#include "ui/controls/UIAnimationWaiter.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"

namespace ui {

engine::Task<> UIAnimationWaiter::Wait(engine::CancellationToken token) {
    return RunWait(engine::Ref<UIAnimationWaiter>(this), token);
}

// The coroutine is static and holds its own reference, so after each suspension it can test
// whether the component still exists.
engine::Task<> UIAnimationWaiter::RunWait(engine::Ref<UIAnimationWaiter> self,
                                          engine::CancellationToken token) {
    bool waited = false;
    // The list is read at each step: an entry that starts while an earlier one is awaited counts.
    for (std::size_t i = 0; self && i < self->uiAnimations_.size(); ++i) {
        engine::Ref<UIAnimation> animation = self->uiAnimations_[i];
        if (!animation) {
            throw engine::InvalidOperationException("Failed to wait for the animations of '" + self->Name() +
                                                    "': entry " + std::to_string(i) + " is empty");
        }
        if (!animation->IsPlaying()) {
            continue;
        }
        waited = true;
        co_await engine::WaitWhile([animation] { return animation && animation->IsPlaying(); },
                                   engine::FirstCheck::NextFrame, token);
        if (token.IsCancellationRequested()) {
            co_return;
        }
    }
    if (waited && self && self->extraTime_ > 0.0f) {
        co_await engine::Delay(self->extraTime_, token);
    }
}

}  // namespace ui
