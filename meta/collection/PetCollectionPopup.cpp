/*
 * Shows progress towards the next pet on a card and celebrates when that pet is reached. Two pairs
 * of fields carry the state: the current pet and level describe what the card shows, the target
 * pair what the last Initialize asked for. PlayProgressAnimation works from one to the other, so
 * Initialize must come first. Progress compares the two pets: the same pet means the bar only
 * moves, a different one means the bar is filled, the celebration waits for a tap and the card
 * changes to the new pet.
 */
#include "meta/collection/PetCollectionPopup.h"

#include "engine/async/FrameWaits.h"
#include "engine/base/Exceptions.h"

namespace meta {

void PetCollectionPopup::Construct(std::shared_ptr<ui::IAnimationSpeedBooster> animationSpeedBooster) {
    if (animationSpeedBooster == nullptr) {
        throw engine::ArgumentNullException("animationSpeedBooster");
    }
    animationSpeedBooster_ = std::move(animationSpeedBooster);
}

std::pair<std::int32_t, std::int32_t> PetCollectionPopup::GetProgress(std::int32_t level,
                                                                      const PetItemData& pet) {
    // Counts levels since the previous pet. For a pet at level 10 with a span of 4, level 8 gives
    // 8 + 4 - 10 = 2, so the bar shows 2 of 4.
    return {level + pet.ToPreviousLevel - pet.RequireLevel, pet.ToPreviousLevel};
}

void PetCollectionPopup::Initialize(PetCollectionData data) {
    if (data.TargetLoopedPetData == nullptr) {
        throw engine::ArgumentNullException("TargetLoopedPetData");
    }
    isBackgroundClickAvailable_ = false;
    isBackgroundBlock_.SetValue(false);
    onShowComplete_ = std::move(data.OnShowComplete);
    onHideComplete_ = std::move(data.OnHideComplete);
    targetData_ = std::move(data.TargetLoopedPetData);
    targetLoopedLevel_ = data.TargetLoopedLevel;
    // Only the first call fills the card directly. Later calls leave the old pet on it, because
    // Progress needs the difference between current and target to notice that a pet was reached.
    if (currentData_ == nullptr) {
        ResetProgress();
        UpdateData();
    }
}

void PetCollectionPopup::ResetProgress() {
    if (petCollectionWidget_ && targetData_) {
        // Only the span of the target is used; the bar itself starts at 0.
        petCollectionWidget_->ForceProgress(0, GetProgress(targetLoopedLevel_, *targetData_).second);
    }
    currentLoopedLevel_ = targetLoopedLevel_;
}

void PetCollectionPopup::UpdateData() {
    // The current pair follows the target only if the card accepted the pet, so it keeps
    // describing what is shown.
    if (petCollectionWidget_ && petCollectionWidget_->TryUpdatePet(targetData_)) {
        currentData_ = targetData_;
        currentLoopedLevel_ = targetLoopedLevel_;
    }
}

void PetCollectionPopup::ForceProgress() {
    if (!petCollectionWidget_ || targetData_ == nullptr) {
        return;
    }
    const auto [value, max] = GetProgress(targetLoopedLevel_, *targetData_);
    if (petCollectionWidget_->IsProgressSame(value, max)) {
        return;
    }
    petCollectionWidget_->ForceProgress(value, max);
    currentData_ = targetData_;
    currentLoopedLevel_ = targetLoopedLevel_;
}

engine::Task<> PetCollectionPopup::PlayPostShowAnimation(bool isForce) {
    if (!postShowAnimation_) {
        return engine::Task<>::CompletedTask();
    }
    if (isForce) {
        // Jumps to the final state instead of doing nothing, so a forced show ends up looking like
        // a played one.
        postShowAnimation_->SkipAnimationToEnd();
        return engine::Task<>::CompletedTask();
    }
    return postShowAnimation_->PlayAsync();
}

engine::Task<> PetCollectionPopup::PlayProgressAnimation(bool isForce) {
    if (isForce) {
        ForceProgress();
        return engine::Task<>::CompletedTask();
    }
    return Progress(engine::Ref<PetCollectionPopup>(this), DestroyCancellationToken());
}

engine::Task<> PetCollectionPopup::Wait(float seconds, engine::CancellationToken token) {
    if (seconds > 0.0f) {
        return engine::Delay(seconds, token);
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> PetCollectionPopup::Progress(engine::Ref<PetCollectionPopup> self,
                                            engine::CancellationToken token) {
    co_await Wait(self->startProgressDelay_, token);
    // Compares pointers, not contents. This works because the collection hands out the same shared
    // object for a pet each time.
    if (self->currentData_ != self->targetData_) {
        co_await CompleteProgressAsync(self);
        token.ThrowIfCancellationRequested();
        co_await Wait(self->finishProgressDelay_, token);
        co_await ShowCompleteAsync(self, token);
    } else {
        co_await UpdateProgressAsync(self);
    }
    token.ThrowIfCancellationRequested();
    // Runs after both branches, so a celebration waits for this delay twice: once before it starts
    // and once after the new card is shown.
    co_await Wait(self->finishProgressDelay_, token);
}

engine::Task<> PetCollectionPopup::CompleteProgressAsync(engine::Ref<PetCollectionPopup> self) {
    if (!self->petCollectionWidget_ || self->currentData_ == nullptr) {
        co_return;
    }
    const auto [value, max] = GetProgress(self->currentLoopedLevel_, *self->currentData_);
    self->isContentUpdating_.SetValue(true);
    // The current level is still the one from before the win, hence the extra step: at level 9,
    // for a pet at level 10 with a span of 4, the value is 3 and the bar runs to 4 of 4.
    co_await self->petCollectionWidget_->UpdateProgress(value + 1, max);
    if (self) {
        self->isContentUpdating_.SetValue(false);
    }
}

engine::Task<> PetCollectionPopup::UpdateProgressAsync(engine::Ref<PetCollectionPopup> self) {
    if (!self->petCollectionWidget_ || self->targetData_ == nullptr) {
        co_return;
    }
    const auto [value, max] = GetProgress(self->targetLoopedLevel_, *self->targetData_);
    if (self->petCollectionWidget_->IsProgressSame(value, max)) {
        co_return;
    }
    self->isContentUpdating_.SetValue(true);
    engine::Task<> update = self->petCollectionWidget_->UpdateProgress(value, max);
    // The current pair is moved while the bar is still running, so a later call already compares
    // against this target.
    self->currentData_ = self->targetData_;
    self->currentLoopedLevel_ = self->targetLoopedLevel_;
    co_await update;
    // The popup may have been destroyed while the bar was moving, so the reference is tested again
    // before use.
    if (self) {
        self->isContentUpdating_.SetValue(false);
    }
}

engine::Task<> PetCollectionPopup::ShowCompleteAsync(engine::Ref<PetCollectionPopup> self,
                                                     engine::CancellationToken token) {
    self->isBackgroundBlock_.SetValue(true);
    if (self->onShowComplete_) {
        self->onShowComplete_();
    }
    // Must be read before the reset below, so the boost can be restored after the celebration. The
    // celebration itself plays at normal speed.
    const bool wasBoosting = self->animationSpeedBooster_ && self->animationSpeedBooster_->IsBoosting();
    if (self->animationSpeedBooster_) {
        self->animationSpeedBooster_->ResetAnimationSpeed();
    }
    if (self->showCompleteAnimation_) {
        co_await self->showCompleteAnimation_->PlayAsync();
    }
    token.ThrowIfCancellationRequested();
    // Taps are awaited only after the show animation has ended; this flag also releases
    // WaitBackgroundClickAvailable.
    self->isBackgroundClickAvailable_ = true;
    co_await self->WaitBackgroundTap();
    token.ThrowIfCancellationRequested();
    self->isBackgroundClickAvailable_ = false;
    if (self->hideCompleteAnimation_) {
        co_await self->hideCompleteAnimation_->PlayAsync();
    }
    token.ThrowIfCancellationRequested();
    if (self->onHideComplete_) {
        self->onHideComplete_();
    }
    if (wasBoosting && self->animationSpeedBooster_) {
        self->animationSpeedBooster_->BoosAnimationSpeed();
    }
    self->isBackgroundBlock_.SetValue(false);
    if (self->petCollectionWidget_) {
        co_await self->petCollectionWidget_->PlayHideContentAnimation();
    }
    token.ThrowIfCancellationRequested();
    co_await Wait(self->updateDataDelay_, token);
    // The swap happens while the content is hidden. UpdateData puts the new pet on the card, then
    // ResetProgress empties the bar with that pet's span: after level 10, a next pet at 15 starts
    // at 0 of 5.
    self->UpdateData();
    self->ResetProgress();
    if (self->petCollectionWidget_) {
        co_await self->petCollectionWidget_->PlayShowContentAnimation();
    }
}

engine::Task<> PetCollectionPopup::PlayFinishMoveToGameplayAnimation() {
    return petCollectionWidget_ ? petCollectionWidget_->PlayMoveToGameplayAnimation()
                                : engine::Task<>::CompletedTask();
}

engine::Task<> PetCollectionPopup::WaitBackgroundTap() {
    // Clears a tap recorded earlier, which would otherwise end the wait without a new one.
    isBackgroundClicked_ = false;
    // The wait also ends when the popup is gone, so the caller checks its token before touching
    // the popup again.
    return engine::WaitUntil(
        [self = engine::Ref<PetCollectionPopup>(this)] { return !self || self->isBackgroundClicked_; },
        engine::FirstCheck::NextFrame);
}

engine::Task<> PetCollectionPopup::WaitBackgroundClickAvailable() {
    return engine::WaitUntil(
        [self = engine::Ref<PetCollectionPopup>(this)] { return !self || self->isBackgroundClickAvailable_; },
        engine::FirstCheck::NextFrame);
}

void PetCollectionPopup::GatherObservableProperties() {
    // The same property is registered under two spellings, so bindings using either name see the
    // same value.
    AddObservableProperty("isBackgroundBlock", isBackgroundBlock_);
    AddObservableProperty("IsContentUpdating", isContentUpdating_);
    AddObservableProperty("IsBackgroundBlock", isBackgroundBlock_);
}

void PetCollectionPopup::GatherBindableMethods() {
    AddBindableMethod("BackgroundTap", [this] { BackgroundTap(); });
}

}  // namespace meta
