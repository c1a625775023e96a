/*
 * Turns linear progress into eased progress with one closed formula per ease. EvaluateEase clamps
 * the input and answers both ends itself, so the formulas only have to be right in between. Power
 * eases share small helpers, and the bounce eases are all built from OutBounce by mirroring and
 * scaling. In-out eases switch formula at 0.5, where both halves must give 0.5 or the motion
 * jumps.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float BackOvershoot = 1.70158f;
// InOutBack halves the height of each of its parts; the larger constant makes up for that, so it
// overshoots by about 0.1, as InBack and OutBack do.
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
// Used as a factor on the sine's argument: with 10t a full wave takes 3 units, which is 0.3 of the
// progress. The in-out factor needs 4.5 units of 20t, which is 0.225.
constexpr float ElasticPeriod = 2.0f * Pi / 3.0f;
constexpr float ElasticInOutPeriod = 2.0f * Pi / 4.5f;

// Four parabolas that meet at height 1. They join because n is d squared: at t = 1/d the first
// gives n / (d * d) = 1. The second is centred on 1.5/d with its low point at 0.75, and half a
// unit of 1/d away it adds 0.25 to reach 1 again. Changing n, d or one offset alone opens a gap.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float IntPow(float x, int p) {
    float r = 1.0f;
    for (int i = 0; i < p; ++i) {
        r *= x;
    }
    return r;
}

// In, out and in-out of a power curve.
float InPow(float t, int p) {
    return IntPow(t, p);
}
float OutPow(float t, int p) {
    return 1.0f - IntPow(1.0f - t, p);
}
float InOutPow(float t, int p) {
    // The factor 2^(p-1) brings the first half to 0.5 at the middle. For p = 3 that is 4 * 0.125 =
    // 0.5, and the second half starts at 1 - 1/2 = 0.5.
    return t < 0.5f ? IntPow(2.0f, p - 1) * IntPow(t, p) : 1.0f - IntPow(-2.0f * t + 2.0f, p) / 2.0f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Pin both ends: the exponential and elastic forms only come close to them.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Pi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Pi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Pi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            // At t = 0 this would give 2^-10, about 0.001, instead of 0.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            // The 10.75 puts the sine at minus a quarter wave when t = 1, where it is -1; with the
            // leading minus the ease arrives at 1.
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ElasticPeriod);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ElasticPeriod) + 1.0f;
        case Ease::InOutElastic:
            // At t = 0.5 the argument is -1.125 * 2 * Pi / 4.5 = -Pi / 2, so both branches give
            // 0.5.
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) *
                                std::sin((20.0f * t - 11.125f) * ElasticInOutPeriod)) /
                                  2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) *
                                      std::sin((20.0f * t - 11.125f) * ElasticInOutPeriod) / 2.0f +
                                  1.0f;
        case Ease::InBack:
            return (BackOvershoot + 1.0f) * t * t * t - BackOvershoot * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this InBack turned by half a turn.
            float u = t - 1.0f;
            return 1.0f + (BackOvershoot + 1.0f) * u * u * u + BackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = BackInOutOvershoot;
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) /
                             2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is none of the enumerators; it eases linearly.
    return t;
}

}  // namespace engine
