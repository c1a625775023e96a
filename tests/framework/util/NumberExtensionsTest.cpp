/*
 * Table tests for turning numbers into display text: shortened amounts, timers and ordinals.
 * Shortened amounts depend on the current culture, which is global state, so those tests set it
 * through a scope object that puts the old one back.
 */
#include "framework/util/NumberExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/CultureInfo.h"

using framework::NumberExtensions;

namespace {

// Copies the current culture before replacing it and restores the copy on destruction, so a test
// can't pass its culture on to later ones.
class CultureScope {
public:
    explicit CultureScope(const engine::CultureInfo& culture) : saved_(engine::CultureInfo::Current()) {
        engine::CultureInfo::SetCurrent(culture);
    }
    ~CultureScope() { engine::CultureInfo::SetCurrent(saved_); }

private:
    engine::CultureInfo saved_;
};

TEST(NumberExtensionsTest, ShortStringTable) {
    CultureScope culture(engine::CultureInfo::Invariant());
    // Values are divided by 1000 until they fit, then rounded to two decimals with trailing zeros
    // dropped. Rounding can carry into the next unit: 999,994 stays 999.99K, but 999,999 would
    // round to 1000K and so becomes 1M. Past B the suffix gives the power of a thousand, so 10^12
    // is 1K^4.
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1'000, "1K"},
        {1'010, "1.01K"},
        {1'100, "1.1K"},
        {1'234, "1.23K"},
        {1'500, "1.5K"},
        {10'000, "10K"},
        {999'994, "999.99K"},
        {999'999, "1M"},
        {1'000'000, "1M"},
        {2'500'000, "2.5M"},
        {999'999'999, "1B"},
        {1'000'000'000, "1B"},
        {1'000'000'000'000, "1K^4"},
        {std::numeric_limits<std::uint64_t>::max(), "18.45K^6"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(NumberExtensions::ToShortString(number), text) << number;
    }
}

TEST(NumberExtensionsTest, SignedShortStringMatchesAndNegativesTakeAMinus) {
    CultureScope culture(engine::CultureInfo::Invariant());
    // The lowest 32-bit value has no positive counterpart in 32 bits, so its magnitude of
    // 2,147,483,648 needs a wider type before it is shortened to 2.15B.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1'500, "1.5K"},
        {999'999, "1M"},
        {-5, "-5"},
        {-1'500, "-1.5K"},
        {std::numeric_limits<std::int32_t>::min(), "-2.15B"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(NumberExtensions::ToShortString(number), text) << number;
        // Negatives are left out because the cast would turn them into huge unsigned values.
        if (number >= 0) {
            EXPECT_EQ(NumberExtensions::ToShortString(static_cast<std::uint64_t>(number)), text);
        }
    }
}

TEST(NumberExtensionsTest, ShortStringFollowsTheCurrentCulture) {
    CultureScope culture(engine::CultureInfo("fr-FR", ",", " "));
    // The separator comes from the culture. Whole amounts read 1,0K here, against 1K under the
    // invariant culture.
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {1'000, "1,0K"},
        {1'500, "1,5K"},
        {1'234, "1,23K"},
        {999'999, "1,0M"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(NumberExtensions::ToShortString(number), text) << number;
    }
}

TEST(NumberExtensionsTest, TimerStringOfSeconds) {
    // Minutes are not folded into hours, so 6,000 seconds read 100:00. Negative input shows as
    // zero.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {0, "00:00"},      {59, "00:59"}, {61, "01:01"},   {3'600, "60:00"},
        {6'000, "100:00"}, {-1, "00:00"}, {-125, "00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(NumberExtensions::ToTimerString(seconds), text) << seconds;
    }
}

TEST(NumberExtensionsTest, TimerStringOfSpans) {
    using engine::TimeSpan;
    // Whole days are dropped, so 24 hours read 00:00:00, and one day plus 02:03:04 reads 02:03:04.
    // Fractions are cut, not rounded: 59.9 seconds stay at 59. Negative spans show as zero.
    const std::vector<std::pair<TimeSpan, std::string>> cases = {
        {TimeSpan(1, 2, 3, 4, 900), "02:03:04"}, {TimeSpan::FromSeconds(59.9), "00:00:59"},
        {TimeSpan(24, 0, 0), "00:00:00"},        {TimeSpan(23, 59, 59), "23:59:59"},
        {TimeSpan::Zero(), "00:00:00"},          {TimeSpan(0, 0, -5), "00:00:00"},
        {TimeSpan::FromTicks(1), "00:00:00"},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(NumberExtensions::ToTimerString(span), text) << span.Ticks();
    }
}

TEST(NumberExtensionsTest, OrdinalTable) {
    // Only 1 to 3 are spelled out. The suffix depends on the last two digits, since 11 to 13 and
    // 111 take th while 21 and 101 take st. A negative number gets the suffix of its magnitude.
    const std::vector<std::pair<std::int32_t, std::string>> cases = {
        {1, "first"},   {2, "second"},  {3, "third"},      {4, "4th"},   {0, "0th"},   {11, "11th"},
        {12, "12th"},   {13, "13th"},   {21, "21st"},      {22, "22nd"}, {23, "23rd"}, {101, "101st"},
        {111, "111th"}, {112, "112th"}, {1'002, "1002nd"}, {-1, "-1st"},
    };
    for (const auto& [place, text] : cases) {
        EXPECT_EQ(NumberExtensions::ToOrdinalString(place), text) << place;
    }
}

}  // namespace
