// The lobby's tournament button on the next-level popup, showing the tournament's icon.
// `AnimateUpdateProgress` brings it up to date with the score and place gained since it last
// showed them. Until tournaments exist no score is gained: forced, the button puts its progress
// animation at its end; otherwise it plays that short animation once. It opens no popup.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIWidget.h"

namespace events {

class LeaderboardEventButtonWidget : public ui::UIWidget {
    ENGINE_TYPE_NAME(LeaderboardEventButtonWidget)
public:
    engine::Task<> AnimateUpdateProgress(bool isForce);

    // Authored.
    engine::Ref<ui::UIAnimation> progressAnimation;

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

}  // namespace events
