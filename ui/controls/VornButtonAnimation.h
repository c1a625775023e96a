// The press animation of a VornButton: played forward on press, back on release.
#pragma once

#include "engine/core/Behaviour.h"

namespace ui {

class VornButtonAnimation : public engine::Behaviour {
public:
    virtual void PlayPressAnimation() = 0;
    virtual void PlayReleaseAnimation() = 0;

protected:
    VornButtonAnimation() = default;
};

}  // namespace ui
