/*
 * Runs the popup's authored animations and confetti as tasks that a caller can await, and hands a
 * background tap to the stored callback. An animation slot left empty yields a finished task, so a
 * sequence awaiting it moves straight on.
 */
#include "level/states/WinPopup.h"

#include "engine/async/FrameWaits.h"

namespace level {

engine::Task<> WinPopup::Play(ui::UIAnimation* animation) {
    if (animation == nullptr) {
        return engine::Task<>::CompletedTask();
    }
    return animation->PlayAsync();
}

engine::Task<> WinPopup::PlayPostShowAnimation() {
    return Play(postShowAnimation.Get());
}

engine::Task<> WinPopup::PlayCleanContentAnimation() {
    return Play(cleanContentAnimation.Get());
}

engine::Task<> WinPopup::PlayPreHideAnimation() {
    return Play(preHideAnimation.Get());
}

engine::Task<> WinPopup::PlayConfettiParticle() {
    return Confetti(engine::Ref<WinPopup>(*this), DestroyCancellationToken());
}

// Static with a handle instead of `this`, because the popup can be destroyed while a delay runs.
// With a duration of 2 and a close delay of 1 the waits add up to 3 seconds, the particles being
// stopped after 2; a zero or negative time skips its wait.
engine::Task<> WinPopup::Confetti(engine::Ref<WinPopup> self, engine::CancellationToken token) {
    if (auto* confetti = self->confettiParticle.Get()) {
        confetti->Play();
    }
    const float duration = self->confettiParticleDuration;
    if (duration > 0.0f) {
        co_await engine::Delay(duration, token);
    }
    if (!self) {
        co_return;
    }
    if (auto* confetti = self->confettiParticle.Get()) {
        confetti->Stop();
    }
    const float closeDelay = self->confettiParticleCloseDelay;
    if (closeDelay > 0.0f) {
        co_await engine::Delay(closeDelay, token);
    }
}

void WinPopup::ClickBackground() {
    if (onBackgroundClicked_) {
        onBackgroundClicked_();
    }
}

void WinPopup::GatherObservableProperties() {
    AddObservableProperty(BLOCK_LAYER_ACTIVE, blockLayerActive);
}

void WinPopup::GatherBindableMethods() {
    AddBindableMethod(CLICK_BACKGROUND, [this] { ClickBackground(); });
}

}  // namespace level
