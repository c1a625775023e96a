// The toast that tells the player the big level is still locked. It has no state of its own: the
// button's warning event shows it through its `AutoHideAnimator`.
#pragma once

#include "engine/base/TypeName.h"
#include "ui/core/UIWidget.h"

namespace meta {

class WarningWidget : public ui::UIWidget {
    ENGINE_TYPE_NAME(WarningWidget)

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

}  // namespace meta
