// Authored settings of the auto-saver, held by the save-system installer.
#pragma once

#include "engine/base/TypeName.h"

namespace framework {

struct AutoSaveOptions {
    ENGINE_TYPE_NAME(AutoSaveOptions)
    // Start the periodic save as soon as the auto-saver is injected.
    bool autoStart = false;
    // Seconds of scaled game time between periodic saves.
    float saveIntervalSeconds = 60;
    // Log "AutoSave" after every save.
    bool enableLog = false;
};

}  // namespace framework
