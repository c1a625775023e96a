// A curve through keyframes, each with a value and in/out tangents (slopes). Between two keys
// the curve is the cubic Hermite spline of their values and tangents; before the first key and
// after the last it holds the end value. Tweens use curves as eases, UI code as authored shapes.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
public:
    // An empty curve, which evaluates to 0 everywhere.
    AnimationCurve() = default;
    // Keys are sorted by time; keys sharing a time keep the order given.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The straight line between two points; with equal times the curve is constant.
    static AnimationCurve Linear(float timeStart = 0.0f, float valueStart = 0.0f, float timeEnd = 1.0f,
                                 float valueEnd = 1.0f);
    // An S-shaped curve between two points with flat tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart = 0.0f, float valueStart = 0.0f, float timeEnd = 1.0f,
                                    float valueEnd = 1.0f);

    float Evaluate(float time) const;

    // Adds a key in time order and returns its index.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
