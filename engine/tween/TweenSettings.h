// Project-wide tween defaults. New tweens take these when they are created.
#pragma once

#include "engine/tween/Ease.h"

namespace engine {

struct TweenSettings {
    // The ease of every tween that sets none. Sequences run linearly unless given an ease.
    static inline Ease DefaultEase = Ease::OutQuad;
};

}  // namespace engine
