// Why the lobby is entered: the application's start, a big-level win (after its reward popup), a
// regular-level win (whose state runs the next-level sequence itself), the lose popup's way back,
// or the settings popup's way back. The names are part of the saved and reported values, the
// "BigLeveWin" spelling included.
#pragma once

#include <cstdint>

#include "engine/base/EnumNames.h"

namespace level {

enum class LobbyLoadType : std::int32_t {
    AppStart = 0,
    BigLeveWin = 1,
    RegularLevelWin = 2,
    AnyLevelLose = 3,
    AnyLevelSettingReturn = 4,
};

ENGINE_ENUM_NAMES(LobbyLoadType, {LobbyLoadType::AppStart, "AppStart"},
                  {LobbyLoadType::BigLeveWin, "BigLeveWin"},
                  {LobbyLoadType::RegularLevelWin, "RegularLevelWin"},
                  {LobbyLoadType::AnyLevelLose, "AnyLevelLose"},
                  {LobbyLoadType::AnyLevelSettingReturn, "AnyLevelSettingReturn"})

}  // namespace level
