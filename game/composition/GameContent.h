// The game's scenes as the executable registers them: the boot scene "Bootstrap" with the
// application scope template, and the game scene "GameScene".
#pragma once

namespace game {

class GameContent {
public:
    static constexpr const char* FirstScene = "Bootstrap";
    static void RegisterScenes();
};

}  // namespace game
