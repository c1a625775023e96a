// The tutorial settings asset as the rest of the game reads it: whether tutorials are on.
#pragma once

#include "engine/base/TypeName.h"

namespace tutorial {

class TutorialSettings {
public:
    ENGINE_TYPE_NAME(TutorialSettings)
    explicit TutorialSettings(bool isEnabled = true) : isEnabled_(isEnabled) {}

    // The settings enable tutorials and they have not been switched off for this run.
    bool IsEnabled() const { return isEnabled_; }

private:
    bool isEnabled_;
};

}  // namespace tutorial
