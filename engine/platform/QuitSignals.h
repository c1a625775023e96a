// Ending a run from outside: SIGINT, SIGTERM and SIGHUP become a normal quit. The handler only
// notes the signal; the next frame asks the application to quit, so the run ends after that frame
// and everything that acts on quit (saving among it) runs as when the window is closed. A second
// signal while quitting takes the system's default action, so a stuck shutdown can still be
// interrupted.
#pragma once

#include <cstdint>

#include "engine/core/PlayerLoop.h"

namespace engine {

class QuitSignals {
public:
    // Installs the handlers and hooks the check into the frame loop; call it again after the
    // loop was reset (a signal already received keeps the default action).
    static void Install();
    // The signal that asked to quit, 0 when none did.
    static int Received();
};

}  // namespace engine
