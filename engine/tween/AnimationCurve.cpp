/*
 * Builds curves from keyframes and evaluates them by finding the two keys around a time and
 * blending their values and tangents with cubic Hermite weights. The constructor sorts the keys
 * and AddKey inserts at the sorted place, so the list stays ordered by time; the binary searches
 * in AddKey and Evaluate depend on that order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Two keys at one time would give the slope 0/0; a flat slope keeps the curve finite.
    float span = timeEnd - timeStart;
    float slope = span == 0.0f ? 0.0f : (valueEnd - valueStart) / span;
    // The outer tangents can be 0 because Evaluate holds the end values outside the keys and never
    // reads them.
    return AnimationCurve({{timeStart, valueStart, 0.0f, slope}, {timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A key goes behind those with the same time, as in the constructor's stable sort: adding time
    // 1 to keys at 0, 1, 1, 2 returns index 3.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float time, const Keyframe& k) { return time < k.time; });
    auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The end checks leave a time strictly between the first and last key, so `next` has a key
    // before it and is not end().
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    // An infinite tangent marks a step: hold the left value until the next key.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    // Tangents are slopes per unit of time while t runs from 0 to 1, so they are multiplied by the
    // span. Flat keys (0, 0) and (2, 10) at time 1 give t = 0.5, h01 = 0.5 and the value 5.
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
