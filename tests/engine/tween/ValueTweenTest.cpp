/*
 * Checks tweens over colours, positions and plain callbacks, and the colour gradient. The tween
 * tests animate locals through getter and setter lambdas, step the fixture's player and compare
 * with hand-computed values; the gradient is evaluated directly and needs no player.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Gradient.h"

namespace engine {
namespace {

using ValueTweens = TweenTest;

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST_F(ValueTweens, ColourAlphaAndAnchoredPosition) {
    Color tint = Color::Black();
    Color fade = Color::White();
    Vector2 anchored{0.0f, 0.0f};
    std::vector<float> virtualValues;
    Tweens::Color([&] { return tint; }, [&](const Color& c) { tint = c; }, Color(1.0f, 0.5f, 0.0f, 0.0f),
                  1.0f)
        .SetEase(Ease::Linear);
    Tweens::Alpha([&] { return fade; }, [&](const Color& c) { fade = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::AnchoredPosition([&] { return anchored; }, [&](const Vector2& v) { anchored = v; },
                             {10.0f, -3.0f}, 1.0f, true)
        .SetEase(Ease::Linear);
    Tweens::Virtual(2.0f, 4.0f, 1.0f, [&](float v) { virtualValues.push_back(v); }).SetEase(Ease::Linear);
    Step(0.25f);
    ExpectColor(tint, {0.25f, 0.125f, 0.0f, 0.75f});
    // The tie 2.5 goes to 2, where std::round would give 3.
    EXPECT_EQ(anchored, (Vector2{2.0f, -1.0f}));  // (2.5, -0.75) rounded
    // The alpha tween must take the current colour on a step and replace just its alpha, or this 0
    // would be overwritten.
    fade.g = 0.0f;                                // a colour change made meanwhile stays
    Step(0.25f);
    ExpectColor(fade, {1.0f, 0.0f, 1.0f, 0.5f});
    EXPECT_EQ(virtualValues, (std::vector<float>{2.5f, 3.0f}));
}

TEST_F(ValueTweens, PunchOfAnAnchoredPositionReturnsToItsStart) {
    Vector2 p{3.0f, 3.0f};
    Tween t = Tweens::PunchAnchoredPosition([&] { return p; }, [&](const Vector2& v) { p = v; }, {4.0f, 0.0f},
                                            1.0f, 1, 1.0f)
                  .SetEase(Ease::Linear);
    // The swing fades as it goes: three quarters of the 4 at 0.25 s, a quarter the other way at
    // 0.75 s, nothing at the end.
    Step(0.25f);
    EXPECT_FLOAT_EQ(p.x, 3.0f + 4.0f * 0.75f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(p.x, 3.0f - 4.0f * 0.25f);
    Step(0.25f);
    EXPECT_EQ(p, (Vector2{3.0f, 3.0f}));
    EXPECT_FALSE(t.IsActive());
}

TEST(Gradient, BlendsColourAndAlphaKeysApart) {
    Gradient plain;
    ExpectColor(plain.Evaluate(0.3f), Color::White());

    // Keys may come unsorted: green at 0.5 is given last. Alpha has its own span, from 1 down to 0
    // at 0.8, so 0.25 gives 1 - 0.25 / 0.8 = 0.6875.
    Gradient g({{Color::Red(), 0.0f}, {Color::Blue(), 1.0f}, {Color(0.0f, 1.0f, 0.0f), 0.5f}},
               {{1.0f, 0.0f}, {0.0f, 0.8f}});
    ExpectColor(g.Evaluate(0.25f), {0.5f, 0.5f, 0.0f, 0.6875f});
    ExpectColor(g.Evaluate(0.75f), {0.0f, 0.5f, 0.5f, 0.0625f});
    ExpectColor(g.Evaluate(-1.0f), Color::Red());
    ExpectColor(g.Evaluate(2.0f), {0.0f, 0.0f, 1.0f, 0.0f});

    g.SetMode(GradientMode::Fixed);  // each span takes the key that ends it
    // Green at 0.5 ends the colour span and the 0 at 0.8 ends the alpha span.
    ExpectColor(g.Evaluate(0.25f), {0.0f, 1.0f, 0.0f, 0.0f});
}

}  // namespace
}  // namespace engine
