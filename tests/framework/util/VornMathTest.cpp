/*
 * Checks linear remapping between two ranges, and a variant that limits the result to between 0
 * and 1.
 */
#include "framework/util/VornMath.h"

#include <gtest/gtest.h>

#include <cmath>

using framework::VornMath;

namespace {

TEST(VornMathTest, RemapAndClampedRemap) {
    struct Case {
        float value, from1, to1, from2, to2, remap, clamped;
    };
    // The limit applies to the remapped result, not to the input's position in its range: 5 of 0
    // to 10 maps to 150 in 100 to 200, which is cut to 1.
    const Case cases[] = {
        {5, 0, 10, 100, 200, 150, 1}, {-5, 0, 10, 100, 200, 50, 1}, {8, 0, 10, 0, 2, 1.6f, 1},
        {-8, 0, 10, 0, 2, -1.6f, 0},  {2, 0, 10, 0, 1, 0.2f, 0.2f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(VornMath::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.remap) << c.value;
        EXPECT_FLOAT_EQ(VornMath::RemapClamped01(c.value, c.from1, c.to1, c.from2, c.to2), c.clamped)
            << c.value;
    }
}

// A source range of no width divides by zero: 4 / 0 is infinite and 0 / 0 is not a number, which
// clamping leaves as it is.
TEST(VornMathTest, AnEmptySourceRangeGivesNoNumber) {
    EXPECT_TRUE(std::isinf(VornMath::Remap(5, 1, 1, 0, 10)));
    EXPECT_TRUE(std::isnan(VornMath::Remap(1, 1, 1, 0, 10)));
    EXPECT_TRUE(std::isnan(VornMath::RemapClamped01(1, 1, 1, 0, 10)));
}

}  // namespace
