/*
 * Plays the popup's animations and brings in one of its two buttons. The longer steps are static
 * coroutines that hold a `Ref` to the popup instead of `this`, and they ask `Alive` again after an
 * await because the popup may have been destroyed meanwhile. `ShowNextLevel` raises one flag
 * before the button's entrance and the other after it, and the wait methods poll these flags.
 */
#include "level/lobby/NextLevelPopup.h"

#include <utility>

#include "engine/async/FrameWaits.h"
#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "level/lobby/NextLevelButton.h"

namespace level {

namespace {

void SwitchOff(const engine::Ref<NextLevelButton>& button) {
    if (auto* target = button.Get()) {
        target->GetGameObject().SetActive(false);
    }
}

// Null once the popup is gone or on its way out: a dying popup disables its tree (ending the
// plays of its animations) before its handle turns null.
NextLevelPopup* Alive(const engine::Ref<NextLevelPopup>& self) {
    NextLevelPopup* popup = self.Get();
    if (popup == nullptr || popup->IsDestroying() || popup->GetGameObject().IsDestroying()) {
        return nullptr;
    }
    return popup;
}

}  // namespace

// Clears both flags and switches both buttons off, so nobody waiting on this show is released by
// the previous one.
void NextLevelPopup::Initialize(NextLevelData data) {
    SwitchOff(regularNextLevelButton);
    SwitchOff(hardNextLevelButton);
    isNextLevelStartedAppear_ = false;
    isNextLevelAppeared_ = false;
    data_ = std::move(data);
}

engine::Task<> NextLevelPopup::PlayShowContentAnimation(bool isForce) {
    return ui::UIAnimation::PlayOrSkipToEnd(showContentAnimation.Get(), isForce);
}

engine::Task<> NextLevelPopup::PlayShowBordersAnimation(bool isForce) {
    return ShowBorders(engine::Ref<NextLevelPopup>(this), isForce);
}

engine::Task<> NextLevelPopup::ShowBorders(engine::Ref<NextLevelPopup> self, bool isForce) {
    self.Get()->onBorderStartedToShow_.OnNext(engine::Unit{});
    if (auto* animation = Alive(self) != nullptr ? Alive(self)->showBordersAnimation.Get() : nullptr) {
        if (isForce) {
            animation->SkipAnimationToEnd();
        } else {
            co_await animation->PlayAsync();
        }
    }
    // The finish event also fires when there is no borders animation, but not once the popup is
    // going away.
    if (auto* popup = Alive(self)) {
        popup->onBorderFinishedToShow_.OnNext(engine::Unit{});
    }
}

engine::Task<> NextLevelPopup::PlayShowNextLevelAnimation(bool isForce) {
    // The clock is read before the difficulty is awaited, so the measured time covers that wait.
    return ShowNextLevel(engine::Ref<NextLevelPopup>(this), data_.IsNextLevelHardTask, isForce,
                         engine::Clock::UtcNowMilliseconds());
}

engine::Task<> NextLevelPopup::ShowNextLevel(engine::Ref<NextLevelPopup> self, engine::Task<bool> isHardTask,
                                             bool isForce, std::int64_t start) {
    const bool isHard = co_await isHardTask;
    auto* popup = Alive(self);
    if (popup == nullptr) {
        co_return;
    }
    // A forced call whose difficulty took 150 ms stays forced; at exactly 200 ms the comparison
    // fails and the button plays its entrance. An unforced call stays unforced.
    isForce = isForce && engine::Clock::UtcNowMilliseconds() - start < MAX_LEVEL_WAITING_TIME_MILLISECONDS;
    popup->nextLevelButton_ = isHard ? popup->hardNextLevelButton : popup->regularNextLevelButton;
    popup->isNextLevelStartedAppear_ = true;
    auto* button = popup->nextLevelButton_.Get();
    // With no button assigned both flags still go up, otherwise the waiting flows would poll until
    // the popup dies. They then receive a null button.
    if (button == nullptr) {
        popup->isNextLevelAppeared_ = true;
        co_return;
    }
    button->GetGameObject().SetActive(true);
    // The copy lives in this coroutine's frame, so the reference passed on does not point into a
    // popup that may be destroyed during the await.
    const NextLevelData data = popup->data_;
    co_await button->InitializeAsync(data, isForce);
    if (auto* alive = Alive(self)) {
        alive->isNextLevelAppeared_ = true;
    }
}

void NextLevelPopup::ShowRegularButtonAtOnce() {
    nextLevelButton_ = regularNextLevelButton;
    isNextLevelStartedAppear_ = true;
    if (auto* button = nextLevelButton_.Get()) {
        button->GetGameObject().SetActive(true);
        // The forced path of `InitializeAsync` returns an already completed task, so forgetting it
        // drops no running animation.
        button->InitializeAsync(data_, true).Forget();
    }
    isNextLevelAppeared_ = true;
}

engine::Task<> NextLevelPopup::WaitNextLevelButtonStartedAppear() {
    return WaitFlag(engine::Ref<NextLevelPopup>(this), false);
}

engine::Task<NextLevelButton*> NextLevelPopup::WaitNextLevelButtonAppeared() {
    return WaitAppeared(engine::Ref<NextLevelPopup>(this));
}

// Returns when the chosen flag is up or when the popup is gone, so a normal return does not prove
// that the flag was set. `WaitAppeared` therefore checks the popup again and may yield null.
engine::Task<> NextLevelPopup::WaitFlag(engine::Ref<NextLevelPopup> self, bool appeared) {
    while (auto* popup = Alive(self)) {
        if (appeared ? popup->isNextLevelAppeared_ : popup->isNextLevelStartedAppear_) {
            co_return;
        }
        co_await engine::DelayFrame(1, popup->DestroyCancellationToken());
    }
}

engine::Task<NextLevelButton*> NextLevelPopup::WaitAppeared(engine::Ref<NextLevelPopup> self) {
    co_await WaitFlag(self, true);
    auto* popup = Alive(self);
    co_return popup != nullptr ? popup->nextLevelButton_.Get() : nullptr;
}

engine::Task<> NextLevelPopup::PlayAfterCollectRewardAnimation() {
    if (auto* button = nextLevelButton_.Get()) {
        return button->PlayCollectRewardAsync();
    }
    return engine::Task<>::CompletedTask();
}

engine::Task<> NextLevelPopup::PlayHideContentAnimation() {
    return HideContent(engine::Ref<NextLevelPopup>(this));
}

engine::Task<> NextLevelPopup::HideContent(engine::Ref<NextLevelPopup> self) {
    // The content fades out completely before the button starts to disappear; a missing animation
    // just skips its step.
    if (auto* animation = Alive(self) != nullptr ? Alive(self)->hideContentAnimation.Get() : nullptr) {
        co_await animation->PlayAsync();
    }
    // With no button chosen there is nothing to fade out.
    if (auto* popup = Alive(self)) {
        if (auto* button = popup->nextLevelButton_.Get()) {
            co_await button->PlayDisappearAsync();
        }
    }
}

}  // namespace level
