/*
 * Checks ease formulas and keyed curves, both evaluated directly and through running tweens. One
 * test plays a tween per table row side by side and samples them all at fixed frames; another
 * reads curves straight from Evaluate; the last hands a curve to a tween as its ease. Frames last
 * 0.25 s, a binary fraction, so elapsed time adds up exactly and each sample lands on the intended
 * moment.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

using EaseTweens = TweenTest;

// Linear and the in-out rows are sampled at 0.25 because at 0.5 they all give 0.5, which would
// hide a mixed-up family. InOutQuad at 0.25 is 2 x 0.25^2 = 0.125.
struct EaseCase {
    Ease ease;
    float at;  // 0.25 or 0.5 of a one-second tween from 0 to 1
    float expected;
};

// Reference values worked out by hand from each family's formula.
const EaseCase kEases[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::InSine, 0.5f, 0.2928932f},
    {Ease::OutSine, 0.5f, 0.7071068f},
    {Ease::InOutSine, 0.25f, 0.1464466f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.1339746f},
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.0119692f},
    {Ease::InBack, 0.5f, -0.0876975f},
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

TEST_F(EaseTweens, EveryNamedEaseAtAChosenFrame) {
    // -99 is far from every expected value, so a setter that never ran shows up.
    std::vector<float> values(std::size(kEases), -99.0f);
    for (size_t i = 0; i < std::size(kEases); ++i) {
        // i is captured by value because the setter runs in later frames, when this loop variable
        // is gone.
        Tweens::To<float>([] { return 0.0f; }, [&values, i](const float& x) { values[i] = x; }, 1.0f, 1.0f)
            .SetEase(kEases[i].ease);
    }
    for (float now : {0.25f, 0.5f}) {
        Step(0.25f);
        for (size_t i = 0; i < std::size(kEases); ++i) {
            if (kEases[i].at == now) {
                EXPECT_NEAR(values[i], kEases[i].expected, 2e-6f)
                    << "ease #" << static_cast<int>(kEases[i].ease);
            }
        }
    }
    // Two more frames reach 1.0 s. The end value must be exactly 1, without the tolerance allowed
    // on the way.
    Step(0.25f, 2);
    for (size_t i = 0; i < std::size(kEases); ++i) {
        EXPECT_EQ(values[i], 1.0f) << "ease #" << static_cast<int>(kEases[i].ease);
        EXPECT_EQ(EvaluateEase(kEases[i].ease, 0.0f), 0.0f);
    }
}

TEST(AnimationCurve, DefaultsAndHermiteSegments) {
    AnimationCurve line = AnimationCurve::Linear();
    AnimationCurve smooth = AnimationCurve::EaseInOut();
    EXPECT_FLOAT_EQ(line.Evaluate(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    // Outside the keys the end values hold.
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);

    // Two keys at one time: constant, never NaN.
    AnimationCurve flat = AnimationCurve::Linear(1.0f, 1.0f, 1.0f, 1.0f);
    for (float t : {0.0f, 0.5f, 1.0f, 2.0f}) {
        EXPECT_EQ(flat.Evaluate(t), 1.0f);
    }

    // A bump 0 -> 1 -> 0 with slopes; keys given out of order are sorted.
    AnimationCurve bump({{2.0f, 0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    // A key is time, value, slope in, slope out. The samples below use the 2 leaving time 0 and
    // the -1 arriving at time 2.
    EXPECT_FLOAT_EQ(bump.Keys().front().time, 0.0f);
    // h10 x span x slope = 0.125 x 1 x 2, plus h01 x 1 = 0.5
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 0.75f);
    // h00 x 1 = 0.5, plus h11 x span x slope = -0.125 x 1 x -1
    EXPECT_FLOAT_EQ(bump.Evaluate(1.5f), 0.625f);

    // An infinite outgoing slope makes a step: the left value holds until the next key's time.
    AnimationCurve stepped(
        {{0.0f, 0.0f, 0.0f, std::numeric_limits<float>::infinity()}, {1.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(stepped.Evaluate(0.9f), 0.0f);
    EXPECT_FLOAT_EQ(stepped.Evaluate(1.0f), 5.0f);
    // AddKey returns the index in time order: 0.5 falls between 0 and 1, so 1.
    EXPECT_EQ(stepped.AddKey({0.5f, 2.0f, 0.0f, 0.0f}), 1);
}

TEST_F(EaseTweens, ACurveEasesATween) {
    Value a;
    a.To(10.0f, 1.0f).SetEase(AnimationCurve::EaseInOut());
    // The curve gives 0.15625 at a quarter of the time, applied to the range 0 to 10.
    Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 1.5625f);
}

}  // namespace
}  // namespace engine
