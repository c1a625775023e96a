// The daily-missions popup. The end-of-level sequence waits for it while it is open; until the
// daily missions exist nothing opens it.
#pragma once

#include "engine/base/TypeName.h"
#include "ui/core/UIPopup.h"

namespace events {

class DailyMissionPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(DailyMissionPopup)

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

}  // namespace events
