// A small view inside a screen or popup. `Refresh` re-reads its data: it is called whenever the
// view that holds it starts to show and when it is registered at run time.
#pragma once

#include "engine/base/TypeName.h"
#include "ui/core/UIElement.h"

namespace ui {

class UIWidget : public UIElement {
    ENGINE_TYPE_NAME(UIWidget)

public:
    virtual void Refresh() {}

protected:
    UIWidget() = default;
};

}  // namespace ui
