// The lobby's screen. Its layout and widgets are the view's; the lobby state shows and hides it.
#pragma once

#include "engine/base/TypeName.h"
#include "ui/core/UIScreen.h"

namespace level {

class LobbyScreen : public ui::UIScreen {
    ENGINE_TYPE_NAME(LobbyScreen)

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

}  // namespace level
