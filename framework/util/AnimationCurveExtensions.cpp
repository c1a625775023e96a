/*
 * Supplies one shared pulse curve as a function-local static, so its construction is thread-safe
 * and later calls return the same object.
 */
#include "framework/util/AnimationCurveExtensions.h"

namespace framework {

const engine::AnimationCurve& AnimationCurveExtensions::InOutCurve() {
    static const engine::AnimationCurve curve({
        engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f},
        engine::Keyframe{0.5f, 1.0f, 0.0f, 0.0f},
        engine::Keyframe{1.0f, 0.0f, 0.0f, 0.0f},
    });
    return curve;
}

}  // namespace framework
