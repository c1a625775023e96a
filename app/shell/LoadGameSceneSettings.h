// Settings of the game-scene start-up step.
#pragma once

namespace app {

struct LoadGameSceneSettings {
    // How long, in real seconds, the loading screen waits for a due main tutorial to begin before
    // the boot scene goes anyway.
    double mainTutorialStartTimeoutSec = 10.0;
};

}  // namespace app
