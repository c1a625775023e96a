/*
 * Checks conversion between UTF-8 and UTF-16 and the counting of UTF-16 units. The Try forms
 * return an optional that is empty on malformed input, while the plain forms put U+FFFD in its
 * place. Tables of cases run the same text through both families, so counting, converting and
 * sanitizing have to agree with each other.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Utf16.h"

namespace engine {
namespace {

TEST(Utf16, CountsUnitsWithSurrogatePairsAsTwo) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"IsBigLevelChanged", 17},
        {"\xC3\xA9", 1},          // é: 2 bytes, 1 unit
        {"\xE2\x82\xAC", 1},      // €: 3 bytes, 1 unit
        {"\xF0\x9F\x90\xB6", 2},  // 🐶: 4 bytes, a surrogate pair
        {"a\xF0\x9F\x90\xB6z", 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16::Length(c.text), c.units) << c.text;
        EXPECT_EQ(Utf16::TryLength(c.text), c.units) << c.text;
        auto units = Utf16::TryFromUtf8(c.text);
        // An ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(units.has_value());
        EXPECT_EQ(units->size(), c.units);
        EXPECT_EQ(Utf16::TryToUtf8(*units), c.text);  // and back, unchanged
    }
    EXPECT_EQ(Utf16::FromUtf8("\xF0\x9F\x90\xB6"), u"\U0001F436");
}

TEST(Utf16, InvalidUtf8IsRejectedByStrictFormsAndReplacedByLenientOnes) {
    struct Case {
        std::string bytes;
        std::string lenient;  // each maximal bad run becomes one U+FFFD
    };
    // U+FFFD encoded as UTF-8, three bytes.
    const std::string r = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"a\x80z", "a" + r + "z"},            // stray continuation byte
        {"\xC3", r},                          // truncated at the end
        {"\xE2\x82z", r + "z"},               // truncated in the middle
        {"\xC0\xAF", r + r},                  // overlong
        {"\xED\xA0\x80", r + r + r},          // encoded surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xFF\xFE", r + r},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Utf16::IsValidUtf8(c.bytes));
        EXPECT_FALSE(Utf16::TryLength(c.bytes).has_value());
        EXPECT_FALSE(Utf16::TryFromUtf8(c.bytes).has_value());
        EXPECT_EQ(Utf16::Sanitize(c.bytes), c.lenient);
        // The lenient length counts the replacements, not the input bytes: E2 82 followed by z is
        // three bytes but two units, one U+FFFD and the z.
        EXPECT_EQ(Utf16::Length(c.bytes), Utf16::Length(c.lenient));
        EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(c.bytes)), c.lenient);
    }
}

TEST(Utf16, UnpairedSurrogatesAreRejectedByStrictFormsAndReplacedByLenientOnes) {
    // A high surrogate with nothing after it, a low one with no high one before it, and a pair in
    // the wrong order.
    const std::u16string cases[] = {u"\xD83D", u"a\xDC36", u"\xDC36\xD83D"};
    for (const auto& units : cases) {
        EXPECT_FALSE(Utf16::TryToUtf8(units).has_value());
        EXPECT_TRUE(Utf16::IsValidUtf8(Utf16::ToUtf8(units)));
    }
    EXPECT_EQ(Utf16::ToUtf8(u"a\xDC36"), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace engine
