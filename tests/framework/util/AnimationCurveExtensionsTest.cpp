/*
 * Checks the shared rise-and-fall curve: repeated calls give the same object, the value goes from
 * 0 up to 1 at the middle and back, and times 0.25 and 0.75 both give 0.5.
 */
#include "framework/util/AnimationCurveExtensions.h"

#include <gtest/gtest.h>

using framework::AnimationCurveExtensions;

namespace {

TEST(AnimationCurveExtensionsTest, InOutCurveRisesAndFallsSymmetrically) {
    const auto& curve = AnimationCurveExtensions::InOutCurve();
    EXPECT_EQ(&curve, &AnimationCurveExtensions::InOutCurve());
    EXPECT_EQ(curve.Length(), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), curve.Evaluate(0.75f));
}

}  // namespace
