// The game's scenes as the executable registers them: the boot scene "Bootstrap" with the
// application scope template, and the game scene "GameScene"; and the game's data types.
#pragma once

namespace game {

class GameContent {
public:
    static constexpr const char* FirstScene = "Bootstrap";
    static void RegisterScenes();
    // Makes the asset system know the game's data types and view builders; before the first
    // balance load.
    static void RegisterContentTypes();
};

}  // namespace game
