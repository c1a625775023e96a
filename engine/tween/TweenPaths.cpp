/*
 * Turns progress into punch, hop and shake motion. Punch and Hop depend on their arguments alone.
 * A shake takes two steps: ShakeOffsets draws the random points once, then AlongOffsets walks that
 * list without further randomness, so the same list and progress give the same offset.
 */
#include "engine/tween/TweenPaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"
#include "engine/core/Quaternion.h"

namespace engine {
namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

Vector3 RandomDirection() {
    float z = Random::Range(-1.0f, 1.0f);
    float angle = Random::Range(0.0f, TwoPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// `direction` turned by a random angle within +-`degrees` about a random axis across it.
Vector3 Turn(Vector3 direction, float degrees) {
    if (degrees <= 0.0f) {
        return direction;
    }
    Vector3 axis = Vector3::Cross(direction, RandomDirection());
    // A random direction almost parallel to the input gives a cross product too short to normalise
    // well, so a fixed axis steps in: up, or right when the direction is itself nearly vertical.
    if (axis.Magnitude() < 1e-4f) {
        axis = Vector3::Cross(direction, std::abs(direction.y) < 0.9f ? Vector3::Up() : Vector3::Right());
    }
    return Quaternion::AngleAxis(Random::Range(-degrees, degrees), axis.Normalized()) * direction;
}

}  // namespace

float TweenPaths::Punch(float t, int vibrato, float elasticity) {
    if (vibrato <= 0 || t <= 0.0f || t >= 1.0f) {
        return 0.0f;
    }
    float wave = std::sin(TwoPi * static_cast<float>(vibrato) * t);
    // With vibrato 2 and elasticity 0.5, t = 0.125 gives 1 * 0.875 = 0.875 and t = 0.375 gives
    // -0.5 * 0.625 = -0.3125.
    if (wave < 0.0f) {
        wave *= std::clamp(elasticity, 0.0f, 1.0f);
    }
    return wave * (1.0f - t);
}

float TweenPaths::Hop(float t, int count) {
    if (count <= 0) {
        return 0.0f;
    }
    float h = t * static_cast<float>(count);
    // Keeps only the progress within the current hop: count 2 and t = 0.75 give 1.5, then 0.5, the
    // top.
    h -= std::floor(h);
    return 4.0f * h * (1.0f - h);
}

std::vector<Vector3> TweenPaths::ShakeOffsets(Vector3 strength, int vibrato, float randomness, bool fadeOut,
                                              ShakeRandomnessMode mode) {
    int count = std::max(1, vibrato);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<size_t>(count));
    Vector3 direction = RandomDirection();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            bool straightBack = mode == ShakeRandomnessMode::Harmonic && i % 2 == 1;
            direction = straightBack ? -direction : Turn(-direction, randomness);
        }
        // With fadeOut, 4 offsets get the sizes 1, 0.75, 0.5 and 0.25.
        float size = fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        offsets.push_back(Vector3::Scale(strength, direction) * size);
    }
    return offsets;
}

Vector3 TweenPaths::AlongOffsets(const std::vector<Vector3>& offsets, float t) {
    if (offsets.empty() || t <= 0.0f || t >= 1.0f) {
        return Vector3::Zero();
    }
    // Start, every offset, then back to the start: offsets + 1 legs of equal time.
    float legs = static_cast<float>(offsets.size() + 1);
    float at = t * legs;
    // Rounding can lift t * legs to legs itself; the cap keeps the index valid. With 3 offsets, t
    // = 0.625 gives at = 2.5, halfway from offsets[1] to offsets[2].
    auto leg = std::min(static_cast<size_t>(at), offsets.size());
    float f = at - static_cast<float>(leg);
    Vector3 from = leg == 0 ? Vector3::Zero() : offsets[leg - 1];
    Vector3 to = leg == offsets.size() ? Vector3::Zero() : offsets[leg];
    return Vector3::LerpUnclamped(from, to, f);
}

}  // namespace engine
