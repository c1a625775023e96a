// The curtain over every change between lobby and level. Showing the popup puts it up; its own
// closing animation (`PlayShowAnimation`, or `ForceShowAnimation` to skip to the closed state)
// then shuts it, and hiding the popup opens it again. The side that leaves closes it, the side
// that enters opens it.
#pragma once

#include "engine/async/Task.h"
#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "ui/animation/UIAnimation.h"
#include "ui/core/UIPopup.h"

namespace level {

class CurtainPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(CurtainPopup)
public:
    engine::Task<> PlayShowAnimation();
    void ForceShowAnimation();

    // Authored: the closing of the curtain, played after the popup itself is shown.
    engine::Ref<ui::UIAnimation> internalShowAnimation;

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

}  // namespace level
