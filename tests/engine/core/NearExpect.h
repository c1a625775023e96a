// Tolerant comparisons of float vectors and rotations for the core tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine::testing {

inline constexpr float kTolerance = 1e-4f;

inline void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// q and -q are the same rotation.
inline void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, kTolerance);
}

}  // namespace engine::testing
