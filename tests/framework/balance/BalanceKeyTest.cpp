/*
 * Checks that a balance key hashes its id with 32-bit FNV-1a over UTF-16 units, and that keys are
 * equal by id, not by hash.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "framework/balance/BalanceKey.h"
#include "framework/balance/StringExtensions.h"

using framework::BalanceKey;
using framework::StringExtensions;

TEST(BalanceKeyTest, HashesUtf16UnitsWithFnv1A) {
    struct Case {
        std::string text;
        std::int32_t hash;
    };
    // Hashes are unsigned 32-bit values read as signed, so those with the top bit set are
    // negative. For U+03A9, 0x811C9DC5 XOR 0x03A9 is 0x811C9E6C, and one multiplication by
    // 0x01000193 gives 0xAC0D6404.
    const Case cases[] = {
        {"abc", 440920331},
        {"RewardBalance", -1754551666},
        {"", -2128831035},
        {"\xCE\xA9", static_cast<std::int32_t>(0xAC0D6404u)},  // U+03A9 enters as one whole unit
        {"Pet\xCE\xA9s", -1935816558},                         // ASCII around it: the units in order
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::ComputeFnv1AHash(c.text), c.hash) << c.text;
        EXPECT_EQ(BalanceKey(c.text).KeyHash(), c.hash) << c.text;
        EXPECT_EQ(BalanceKey(c.text).ToString(), std::to_string(c.hash)) << c.text;
    }
    // A character beyond the basic plane is two units, each hashed in whole.
    const std::u16string pair = u"\U0001F431";
    // The UTF-8 form has to be turned into the units 0xD83D and 0xDC31 before hashing.
    EXPECT_EQ(StringExtensions::ComputeFnv1AHash("\xF0\x9F\x90\xB1"),
              StringExtensions::ComputeFnv1AHash(pair));
}

TEST(BalanceKeyTest, CollidingIdsStayDistinctKeys) {
    // The test means something only if these two ids really collide.
    ASSERT_EQ(StringExtensions::ComputeFnv1AHash("costarring"), StringExtensions::ComputeFnv1AHash("liquid"));
    const BalanceKey a("costarring");
    const BalanceKey b("liquid");
    EXPECT_EQ(a.KeyHash(), b.KeyHash());
    EXPECT_EQ(a.ToString(), b.ToString());
    EXPECT_FALSE(a == b);
    EXPECT_EQ(std::hash<BalanceKey>{}(a), std::hash<BalanceKey>{}(b));
    // Three keys go in and two stay: equality separates the colliding ids and drops the repeated
    // one.
    std::unordered_set<BalanceKey> keys{a, b, BalanceKey("liquid")};
    EXPECT_EQ(keys.size(), 2u);
}
