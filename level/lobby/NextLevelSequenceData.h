// The data of the two commands around the lobby's next-level popup.
//   ShowNextLevelPopupData     the start-level callback handed to the button and why the lobby
//                              is shown (every load type but a regular win plays it forced);
//   HideNextLevelPopupPayload  whether the curtain covers the screen at once.
#pragma once

#include <functional>

#include "level/lobby/LobbyLoadType.h"

namespace level {

struct ShowNextLevelPopupData {
    std::function<void()> OnStartLevelClicked;
    LobbyLoadType LoadType = LobbyLoadType::AppStart;
};

struct HideNextLevelPopupPayload {
    bool IsForce = false;
};

}  // namespace level
