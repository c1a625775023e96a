// Freezes time while the application is out of focus: on losing focus it saves and zeroes both
// the engine's time scale and the tween engine's global time scale, and on regaining focus it
// puts the saved values back (1 when nothing was saved yet). A tween speed-up in force when focus
// goes therefore comes back with it.
#pragma once

#include <optional>

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"

namespace framework {

class FocusManager : public engine::Behaviour {
    ENGINE_TYPE_NAME(FocusManager)

protected:
    void OnApplicationFocus(bool focused) override;

private:
    std::optional<float> cachedTweenTimeScale_;
    std::optional<float> cachedGeneralTimeScale_;
    // Set between a loss and the next gain. A second loss in a row would save the zeroed scales
    // and leave the game frozen after focus returns, so it is ignored.
    bool frozen_ = false;
};

}  // namespace framework
