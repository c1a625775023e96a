// Maps a value from one range onto another. Both forms compute in 32-bit floats in the order
// written below; an empty source range (from1 == to1) gives an infinite or NaN result.
#pragma once

namespace framework {

class VornMath {
public:
    // from2 + (value - from1) / (to1 - from1) * (to2 - from2), unclamped.
    static float Remap(float value, float from1, float to1, float from2, float to2);
    // The same result clamped to [0, 1]; NaN stays NaN.
    static float RemapClamped01(float value, float from1, float to1, float from2, float to2);
};

}  // namespace framework
