// Progress being collected, shown as up to three flying icons: each slot gets its icon and plays
// its animation, the slots starting `delayBetweenGetProgressAnimations` apart (scaled game time),
// and the play completes when every started slot has ended. A slot that does not play keeps its
// last icon; a count of 0 or less completes at once.
//
// Keys: "FirstProgressIcon", "SecondProgressIcon", "ThirdProgressIcon" (observables).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/reactive/ReactiveProperty.h"
#include "ui/animation/UIAnimation.h"
#include "ui/binding/BindingValues.h"
#include "ui/core/UIWidget.h"

namespace meta {

class UIProgressAnimation : public ui::UIWidget {
    ENGINE_TYPE_NAME(UIProgressAnimation)
public:
    static constexpr int MAX_PROGRESS_ANIMATION_COUNT = 3;

    engine::Task<> PlayAnimation(ui::HaveIconValue progressIcon, int progressCount);
    engine::Task<> PlayAnimation(std::vector<ui::HaveIconValue> progressIcons);

    const engine::ReactiveProperty<ui::HaveIconValue>& FirstProgressIcon() const { return progressIcons_[0]; }
    const engine::ReactiveProperty<ui::HaveIconValue>& SecondProgressIcon() const {
        return progressIcons_[1];
    }
    const engine::ReactiveProperty<ui::HaveIconValue>& ThirdProgressIcon() const { return progressIcons_[2]; }

    // Authored.
    float delayBetweenGetProgressAnimations = 0.3f;
    std::array<engine::Ref<ui::UIAnimation>, MAX_PROGRESS_ANIMATION_COUNT> progressAnimations;

protected:
    void GatherObservableProperties() override;
    void GatherBindableMethods() override {}

private:
    using GetIcon = std::function<ui::HaveIconValue(int)>;
    static engine::Task<> PlayAnimationInternal(engine::Ref<UIProgressAnimation> self, GetIcon getIcon,
                                                int progressCount, engine::CancellationToken token);

    std::array<engine::ReactiveProperty<ui::HaveIconValue>, MAX_PROGRESS_ANIMATION_COUNT> progressIcons_;
};

}  // namespace meta
