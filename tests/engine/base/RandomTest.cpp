/*
 * Checks the seeded random generator and the ids, which must not depend on it. Integer ranges
 * leave out max while float ranges may return both ends, and equal seeds must give equal
 * sequences. Fixed seeds keep the runs repeatable.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/base/Guid.h"

namespace engine {
namespace {

TEST(Random, IntegerRangeExcludesMaxAndCoversEveryValue) {
    Random::InitState(7);
    struct Case {
        int min, max, low, high;  // expected results lie in [low, high]
    };
    // Equal ends return that value. With the ends reversed max is still the one left out, so {5,
    // 2} gives 3 to 5.
    const Case cases[] = {
        {0, 3, 0, 2}, {-2, 1, -2, 0}, {5, 6, 5, 5},
        {4, 4, 4, 4}, {5, 2, 3, 5},   {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        // With at most three possible values, 2000 draws make a missed value practically
        // impossible, so the size of the set shows that each one can occur.
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1)) << c.min << ", " << c.max;
    }
    for (int i = 0; i < 1000; ++i) {
        // This span is 2^32 - 1, more than an int can hold, so the width must be computed in a
        // wider or unsigned type.
        int v = Random::Range(INT_MIN, INT_MAX);  // the widest span does not overflow
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangeIncludesBothEndsAndSeedRepeatsTheSequence) {
    Random::InitState(1);
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        float u = Random::Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);

    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 16; ++i)
            values.push_back(Random::Range(0, 1000));
        return values;
    };
    Random::InitState(42);
    auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(Guid, NewGuidIsVersion4TextAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        // If ids came from this generator, reseeding in each round would make them equal and the
        // set would end with 1 entry, not 200.
        Random::InitState(0);  // the game's generator does not feed ids
        std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                ASSERT_EQ(text[k], '-');
            } else {
                ASSERT_TRUE((text[k] >= '0' && text[k] <= '9') || (text[k] >= 'a' && text[k] <= 'f')) << text;
            }
        }
        EXPECT_EQ(text[14], '4');
        // The character at 19 carries the variant: its top two bits are 10, which leaves 8, 9, a
        // or b.
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

}  // namespace
}  // namespace engine
