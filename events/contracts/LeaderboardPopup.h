// The tournament popup. The end-of-level sequence waits for it while it is open; until tournaments
// exist nothing opens it.
#pragma once

#include "engine/base/TypeName.h"
#include "ui/core/UIPopup.h"

namespace events {

class LeaderboardPopup : public ui::UIPopup {
    ENGINE_TYPE_NAME(LeaderboardPopup)

protected:
    void GatherObservableProperties() override {}
    void GatherBindableMethods() override {}
};

}  // namespace events
