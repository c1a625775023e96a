// Shared curves for authored and coded motion.
#pragma once

#include "engine/tween/AnimationCurve.h"

namespace framework {

class AnimationCurveExtensions {
public:
    // Rises from 0 to 1 over the first half and falls back to 0 over the second, flat at every
    // key. One curve, built on first use.
    static const engine::AnimationCurve& InOutCurve();
};

}  // namespace framework
