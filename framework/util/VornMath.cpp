/*
 * Both mappings share one linear formula.
 */
#include "framework/util/VornMath.h"

namespace framework {

float VornMath::Remap(float value, float from1, float to1, float from2, float to2) {
    // Remap(5, 0, 10, 100, 200) gives 100 + 0.5 * 100 = 150.
    return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
}

float VornMath::RemapClamped01(float value, float from1, float to1, float from2, float to2) {
    const float result = Remap(value, from1, to1, from2, to2);
    // NaN fails both comparisons and falls through.
    if (result < 0.0f) {
        return 0.0f;
    }
    if (result > 1.0f) {
        return 1.0f;
    }
    return result;
}

}  // namespace framework
