/*
 * Connects the button's view to its data: the tournament state and the level number go out through
 * two reactive properties, and a press comes back through a bound method. `Construct` supplies the
 * tournament state, while `InitializeAsync` sets the number and the callback anew.
 */
#include "level/lobby/NextLevelButton.h"

#include <utility>

#include "level/lobby/NextLevelPopup.h"

namespace level {

void NextLevelButton::Construct(std::shared_ptr<events::ILeaderboardService> leaderboardService) {
    leaderboardService_ = std::move(leaderboardService);
    // The handler captures a raw `this`, so the subscription is tied to the widget and must not
    // outlive it.
    leaderboardService_->State()
        .Subscribe([this](const events::LeaderboardState& state) { UpdateEvent(state); })
        .AddTo(*this);
}

void NextLevelButton::UpdateEvent(events::LeaderboardState state) {
    isEventActive_.SetValue(state == events::LeaderboardState::InProgress);
}

engine::Task<> NextLevelButton::InitializeAsync(const NextLevelData& data, bool isForce) {
    nextLevel_.SetValue(data.NextLevelNumber);
    onStartLevelClicked_ = data.OnStartLevelClicked;
    auto* animation = appearAnimation.Get();
    // Number and callback are already set here, so a button without an entrance animation can
    // still be pressed.
    if (animation == nullptr) {
        return engine::Task<>::CompletedTask();
    }
    if (isForce) {
        animation->SkipAnimationToEnd();
        return engine::Task<>::CompletedTask();
    }
    animation->ResetAnimation();
    return animation->PlayAsync();
}

engine::Task<> NextLevelButton::Play(ui::UIAnimation* animation) {
    return animation != nullptr ? animation->PlayAsync() : engine::Task<>::CompletedTask();
}

engine::Task<> NextLevelButton::PlayAppearAsync() {
    return Play(appearAnimation.Get());
}

engine::Task<> NextLevelButton::PlayCollectRewardAsync() {
    return Play(collectRewardAnimation.Get());
}

engine::Task<> NextLevelButton::PlayDisappearAsync() {
    return Play(disappearAnimation.Get());
}

void NextLevelButton::StartLevel() {
    // Once per show: a second press while the popup hides must not start a second level.
    auto callback = std::move(onStartLevelClicked_);
    // A moved-from `std::function` has an unspecified value; the explicit null makes a second
    // press do nothing. Clearing before the call also preserves a callback set from inside it.
    onStartLevelClicked_ = nullptr;
    if (callback) {
        callback();
    }
}

void NextLevelButton::GatherObservableProperties() {
    AddObservableProperty(NEXT_LEVEL, nextLevel_);
    AddObservableProperty(IS_EVENT_ACTIVE, isEventActive_);
}

void NextLevelButton::GatherBindableMethods() {
    AddBindableMethod(START_LEVEL, [this] { StartLevel(); });
}

}  // namespace level
