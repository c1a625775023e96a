// The lobby's daily-missions button on the next-level popup. `AnimateUpdatedProgress` brings it up
// to date with the missions completed since it last showed them and completes when the button's
// part of the end-of-level sequence is over. Until the daily missions exist there is nothing to
// bring up to date: forced, the button puts its progress animation at its end; otherwise it plays
// that short animation once. It opens no popup.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIWidget.h"

namespace events {

class DailyMissionButtonWidget : public ui::UIWidget {
    ENGINE_TYPE_NAME(DailyMissionButtonWidget)
public:
    engine::Task<> AnimateUpdatedProgress(bool isForce);

    // Authored.
    engine::Ref<ui::UIAnimation> progressAnimation;

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

}  // namespace events
