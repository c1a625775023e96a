/*
 * Eases a value toward another, either as a pure function of a fraction or step by step through a
 * velocity the caller keeps between calls.
 */
#include "engine/core/Mathf.h"

#include "engine/core/Time.h"

namespace engine {

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The slope is zero at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A negative step selects the frame's delta; zero stays zero and moves nothing.
    if (deltaTime < 0.0f) {
        deltaTime = Time::DeltaTime();
    }
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Polynomial fit of exp(-x), good for the small steps of a frame.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Chasing a nearer target limits the speed: with maxSpeed 10 and smoothTime 0.5, a gap of 20
    // is treated as 5.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the original target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

}  // namespace engine
