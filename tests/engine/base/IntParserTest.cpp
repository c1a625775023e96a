/*
 * Checks strict parsing of decimal text into 32-bit and 64-bit integers, where failure is an empty
 * optional and not an exception. Whitespace around the number and one leading sign are accepted;
 * other characters reject the whole text.
 */
#include "engine/base/IntParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
namespace {

TEST(IntParser, Int32Table) {
    struct Case {
        std::optional<std::int32_t> expected;
        std::string text;
    };
    // The minimum is written as -2147483647 - 1 because 2147483648 does not fit an int before the
    // minus applies. The last row holds a zero byte after the 7, which must count as a stray
    // character and not as the end of the text.
    const Case cases[] = {
        {7, "7"},
        {7, " 7 "},
        {7, "\t+7\r\n"},
        {-12, "-12"},
        {0, "-0"},
        {2147483647, "2147483647"},
        {-2147483647 - 1, "-2147483648"},
        {std::nullopt, "2147483648"},
        {std::nullopt, "-2147483649"},
        {std::nullopt, "99999999999999999999"},
        {std::nullopt, ""},
        {std::nullopt, "   "},
        {std::nullopt, "+"},
        {std::nullopt, "-"},
        {std::nullopt, "7a"},
        {std::nullopt, "a7"},
        {std::nullopt, "7 7"},
        {std::nullopt, "+-7"},
        {std::nullopt, "--7"},
        {std::nullopt, "- 7"},
        {std::nullopt, "7.0"},
        {std::nullopt, "1e3"},
        {std::nullopt, "0x10"},
        {std::nullopt, std::string("7\0", 2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, IntParser::TryParseInt32(c.text)) << '"' << c.text << '"';
    }
}

TEST(IntParser, Int64LimitsAndOverflow) {
    EXPECT_EQ(INT64_MAX, IntParser::TryParseInt64("9223372036854775807"));
    EXPECT_EQ(INT64_MIN, IntParser::TryParseInt64(" -9223372036854775808"));
    EXPECT_EQ(std::nullopt, IntParser::TryParseInt64("9223372036854775808"));
    EXPECT_EQ(std::nullopt, IntParser::TryParseInt64("-9223372036854775809"));
}

}  // namespace
}  // namespace engine
