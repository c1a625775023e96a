// The popup shown while a bought whistle collects pets; it plays its whistle's hide animation
// before the search starts.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIPopup.h"

namespace meta {

class WhistlePopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(WhistlePopup)
public:
    // Authored.
    engine::Ref<ui::UIAnimation> whistleHideAnimation;

    engine::Task<> PlayWhistleHideAnimation() {
        ui::UIAnimation* animation = whistleHideAnimation.Get();
        return animation != nullptr ? animation->PlayAsync() : engine::Task<>::CompletedTask();
    }

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

}  // namespace meta
