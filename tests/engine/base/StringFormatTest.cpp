/*
 * Checks composite formatting, where items such as {0,5:D3} name an argument, a width and a
 * format, together with single-number formatting and culture separators. The tables pair an
 * expected text with the actual one, computed while the table is built, and a loop then compares
 * them. Most rows pass the invariant culture explicitly; the culture test changes the current one
 * and has to put it back.
 */
#include "engine/base/StringFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/TimeSpan.h"

namespace engine {
namespace {

struct Case {
    std::string expected;
    std::string actual;
};

// Passing the invariant culture keeps these results independent of whatever culture is current.
std::string Inv(std::string_view format, const auto&... args) {
    return StringFormat::Format(CultureInfo::Invariant(), format, args...);
}

TEST(StringFormat, CompositeItemsTable) {
    // The digits in D2 are a minimum, so 100 stays whole, and the sign is not counted: -7 as D3 is
    // "-007". The format is applied before the width, so 7 becomes "007" and then "[  007]"; a
    // negative width aligns left. Eight-bit integers print as numbers while char prints as text,
    // and a null C string gives empty text.
    const Case cases[] = {
        {"05:07", Inv("{0:D2}:{1:D2}", 5, 7)},
        {"100:00", Inv("{0:D2}:{1:D2}", 100, 0)},
        {"-007", Inv("{0:D3}", -7)},
        {"[   42][42   ]", Inv("[{0,5}][{0,-5}]", 42)},
        {"[  007]", Inv("[{0,5:D3}]", 7)},
        {"{0} }", Inv("{{0}} }}")},
        {"Level_12", Inv("Level_{0}", 12)},
        {"x5", Inv("x{0}", 5)},
        {"b a b", Inv("{1} {0} {1}", "a", std::string("b"))},
        {"True/False", Inv("{0}/{1}", true, false)},
        {"3/10", Inv("{0}/{1}", 3.0f, 10.0f)},
        {"2.5 3 0.1 0.1", Inv("{0} {1} {2} {3}", 2.5f, 3.0, 0.1f, 0.1)},
        {"1.00:00:00", Inv("{0}", TimeSpan::FromDays(1))},
        {"[é  ]", Inv("[{0,-3}]", "é")},  // widths count characters, not bytes
        {"-128 255 18446744073709551615",
         Inv("{0} {1} {2}", std::int8_t{-128}, std::uint8_t{255}, std::numeric_limits<std::uint64_t>::max())},
        {"c", Inv("{0}", 'c')},
        {"", Inv("{0}", static_cast<const char*>(nullptr))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(StringFormat, NumericFormatsTable) {
    const CultureInfo& inv = CultureInfo::Invariant();
    // F and N round the exact binary value, but patterns first round to 15 digits, so 1.005 is
    // "1.00" with F2 and "1.01" with 0.00. A comma after the last digit divides by 1000: 1234567
    // gives "1235". Sections split by semicolons serve positive, negative and zero; 0.001 rounds
    // to zero in the first, so it takes the third. Negative hex uses the width of the argument's
    // type, hence FFFF for the 16-bit -1.
    const Case cases[] = {
        {"1,234.00", StringFormat::ToString(1234, "N", inv)},
        {"1,234.57", StringFormat::ToString(1234.567, "N2", inv)},
        {"1,000.00", StringFormat::ToString(999.999, "N2", inv)},
        {"1.01", StringFormat::ToString(1010 / 1000.0, "N2", inv)},
        {"-1,234,568", StringFormat::ToString(-1234567.5, "N0", inv)},
        {"3", StringFormat::ToString(2.5, "F0", inv)},       // midpoint away from zero
        {"0.13", StringFormat::ToString(0.125, "F2", inv)},  // exact midpoint in binary
        {"1.00", StringFormat::ToString(1.005, "F2", inv)},  // 1.005 is just below the midpoint
        {"0.00", StringFormat::ToString(-0.001, "F2", inv)},
        {"12.3", StringFormat::ToString(12.34f, "0.0", inv)},
        {"12.35", StringFormat::ToString(12.345, "0.00", inv)},
        {"0.4 1.01", Inv("{0:0.0} {1:0.00}", 0.35f, 1.005)},  // patterns round at 7 / 15 digits
        {"1,234,567", StringFormat::ToString(1234567, "#,##0", inv)},
        {"0", StringFormat::ToString(0, "#,##0", inv)},
        {"1.5", StringFormat::ToString(1.5, "0.##", inv)},
        {"2", StringFormat::ToString(2.0, "0.##", inv)},
        {".5", StringFormat::ToString(0.5, "#.##", inv)},
        {"007.50", StringFormat::ToString(7.5, "000.00", inv)},
        {"12%", StringFormat::ToString(0.123, "0%", inv)},
        {"1235", StringFormat::ToString(1234567, "0,", inv)},
        {"(5)", StringFormat::ToString(-5, "0;(0)", inv)},
        {"zero", StringFormat::ToString(0.001, "0;(0);'zero'", inv)},
        {"+5", StringFormat::ToString(5, "'+'0", inv)},
        {"FF ff 000A FFFFFFFF FFFF", Inv("{0:X} {0:x} {1:X4} {2:X} {3:X}", 255, 10, -1, std::int16_t{-1})},
        {"1E+15 1E-05 0.0001 123456789012345", Inv("{0} {1} {2} {3}", 1e15, 1e-5, 0.0001, 123456789012345.0)},
        {"1E+07 1234567 3.4028235E+38",
         Inv("{0} {1} {2}", 1e7f, 1234567.0f, std::numeric_limits<float>::max())},
        {"NaN Infinity -Infinity", Inv("{0} {1:F2} {2:N}", std::nan(""), HUGE_VAL, -HUGE_VALF)},
        {"0.30000000000000004 0.3", Inv("{0} {1}", 0.1 + 0.2, 0.1f + 0.2f)},
        {"1.23E+04 12.3", Inv("{0:G3} {1:G3}", 12345, 12.34)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(StringFormat, CultureSeparatorsAndCurrentCulture) {
    CultureInfo comma("de", ",", ".");
    // Separators written in a pattern keep their fixed meaning: the dot in 0.0 marks the decimal
    // place, and the culture decides that a comma is printed there.
    EXPECT_EQ(StringFormat::Format(comma, "{0:N2}|{1}|{2:0.0}", 1234.5, 2.5f, 1.25), "1.234,50|2,5|1,3");
    EXPECT_EQ(StringFormat::ToString(1.5e-5, comma), "1,5E-05");

    CultureInfo::SetCurrent(comma);
    const CultureInfo& current = CultureInfo::Current();
    EXPECT_EQ(StringFormat::Format("{0}", 0.5), "0,5");
    EXPECT_EQ(current.NumberDecimalSeparator(), ",");
    // The current culture outlives the test, so leaving it changed would alter later results that
    // do not name a culture.
    CultureInfo::SetCurrent(CultureInfo::Invariant());
    EXPECT_EQ(StringFormat::Format("{0}", 0.5), "0.5");
    EXPECT_EQ(current.NumberDecimalSeparator(), ".");  // the reference follows SetCurrent
}

TEST(StringFormat, MalformedItemsAndMissingArgumentsThrow) {
    // Each format is given one argument, so "{0}/{1}" fails for the missing second one. The others
    // have stray or unclosed braces, an index that is not a plain number, or an empty or far too
    // large width.
    const char* bad[] = {"{0}/{1}", "{",     "}",    "{x}",          "{0",   "{0,}",
                         "{0:D2",   "a } b", "{-1}", "{0,99999999}", "{0:{}"};
    for (const char* format : bad) {
        EXPECT_THROW(Inv(format, 1), FormatException) << format;
    }
    // D needs an integer, and Q is no known number format; both are refused rather than ignored.
    EXPECT_THROW(Inv("{0:D2}", 1.5), FormatException);
    EXPECT_THROW(Inv("{0:Q}", 1), FormatException);
    EXPECT_EQ(Inv("{0:Q}", "text"), "text");  // formats do not apply to text
}

}  // namespace
}  // namespace engine
