// The lobby's frame around the next-level button. It carries the lobby widgets that the
// end-of-level sequence animates and two buttons, one for a regular and one for a hard next
// level; `PlayShowNextLevelAnimation` picks the one that fits once the difficulty is known. A
// forced appearance stays forced only when the difficulty arrived within 200 ms (UTC clock, so
// tests fix it); otherwise the button comes in with its animation. Other flows wait on the two
// flags, checked once per frame, to land their rewards on the chosen button.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subject.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIPopup.h"

namespace level {

class NextLevelButton;

struct NextLevelData {
    std::int32_t NextLevelNumber = 1;
    engine::Task<bool> IsNextLevelHardTask;
    std::function<void()> OnStartLevelClicked;
};

class NextLevelPopup : public ui::UIPopupT<NextLevelData> {
    ENGINE_TYPE_NAME(NextLevelPopup)
public:
    static constexpr std::int64_t MAX_LEVEL_WAITING_TIME_MILLISECONDS = 200;

    void Initialize(NextLevelData data) override;
    engine::Task<> PlayShowContentAnimation(bool isForce);
    engine::Task<> PlayShowBordersAnimation(bool isForce);
    engine::Task<> PlayShowNextLevelAnimation(bool isForce);
    engine::Task<> WaitNextLevelButtonStartedAppear();
    engine::Task<NextLevelButton*> WaitNextLevelButtonAppeared();
    engine::Task<> PlayAfterCollectRewardAnimation();
    engine::Task<> PlayHideContentAnimation();
    // Switches the regular button on at its end state, for a sequence that failed before a
    // button appeared; the lobby always offers a start.
    void ShowRegularButtonAtOnce();

    const engine::IObservable<engine::Unit>& OnBorderStartedToShow() const { return onBorderStartedToShow_; }
    const engine::IObservable<engine::Unit>& OnBorderFinishedToShow() const {
        return onBorderFinishedToShow_;
    }
    NextLevelButton* ChosenButton() const { return nextLevelButton_.Get(); }
    bool IsNextLevelStartedAppear() const { return isNextLevelStartedAppear_; }
    bool IsNextLevelAppeared() const { return isNextLevelAppeared_; }

    // Authored.
    engine::Ref<ui::UIAnimation> showContentAnimation;
    engine::Ref<ui::UIAnimation> showBordersAnimation;
    engine::Ref<ui::UIAnimation> hideContentAnimation;
    engine::Ref<NextLevelButton> regularNextLevelButton;
    engine::Ref<NextLevelButton> hardNextLevelButton;

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}

private:
    static engine::Task<> ShowBorders(engine::Ref<NextLevelPopup> self, bool isForce);
    static engine::Task<> ShowNextLevel(engine::Ref<NextLevelPopup> self, engine::Task<bool> isHardTask,
                                        bool isForce, std::int64_t start);
    static engine::Task<> WaitFlag(engine::Ref<NextLevelPopup> self, bool appeared);
    static engine::Task<NextLevelButton*> WaitAppeared(engine::Ref<NextLevelPopup> self);
    static engine::Task<> HideContent(engine::Ref<NextLevelPopup> self);

    engine::Subject<engine::Unit> onBorderStartedToShow_;
    engine::Subject<engine::Unit> onBorderFinishedToShow_;
    NextLevelData data_;
    engine::Ref<NextLevelButton> nextLevelButton_;
    bool isNextLevelStartedAppear_ = false;
    bool isNextLevelAppeared_ = false;
};

}  // namespace level
