// The game's scenes as the executable registers them: the boot scene "Bootstrap" with the
// application scope template, and the game scene "GameScene"; and the game's data types.
#pragma once

#include "app/debug/DebugOptionsInstaller.h"

namespace game {

class GameContent {
public:
    static constexpr const char* FirstScene = "Bootstrap";
    // `debug` puts the debug options on the application scope when it enables them.
    static void RegisterScenes(const app::DebugLaunch& debug = {});
    // Makes the asset system know the game's data types and view builders; before the first
    // balance load.
    static void RegisterContentTypes();
};

}  // namespace game
