// The popup offered when the hearts ran out: restart, revive by video and, on a big level only, the
// way back to the lobby.
#pragma once

#include "engine/base/TypeName.h"
#include "level/popups/LevelLosePopup.h"

namespace level {

class HealthLeftPopup : public LevelLosePopup<HealthLeftPopupData> {
    ENGINE_TYPE_NAME(HealthLeftPopup)
};

}  // namespace level
