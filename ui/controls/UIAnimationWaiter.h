// Holds a bound call back until the listed animations have finished: each one found playing, in
// list order, is waited for (tested once per frame); after at least one wait, `extraTime` seconds
// of scaled time follow. With nothing playing the wait completes at once.
#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/base/CancellationToken.h"
#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/animation/UIAnimation.h"

namespace ui {

class UIAnimationWaiter : public engine::Behaviour {
    ENGINE_TYPE_NAME(UIAnimationWaiter)

public:
    // A token cancelled during a wait cancels the task; one found cancelled after a wait ends it
    // normally. An empty (missing) entry fails the task.
    engine::Task<> Wait(engine::CancellationToken token = {});

    void SetAnimations(std::vector<engine::Ref<UIAnimation>> animations) {
        uiAnimations_ = std::move(animations);
    }
    const std::vector<engine::Ref<UIAnimation>>& Animations() const { return uiAnimations_; }
    float ExtraTime() const { return extraTime_; }
    void SetExtraTime(float seconds) { extraTime_ = seconds; }

private:
    static engine::Task<> RunWait(engine::Ref<UIAnimationWaiter> self, engine::CancellationToken token);

    std::vector<engine::Ref<UIAnimation>> uiAnimations_;
    float extraTime_ = 0.0f;
};

}  // namespace ui
