/*
 * Tests time spans, dates and a clock that can be held still. Spans and dates count ticks of 100
 * nanoseconds, so expected values can be exact. A date also carries a kind, which conversions and
 * the binary form use and comparisons ignore. Tests that need local time hold a zone guard, and
 * the clock test ends by returning to system time, because the zone and the clock are shared by
 * the whole process.
 */
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Exceptions.h"
#include "engine/base/TimeSpan.h"

namespace engine {
namespace {

// Runs the test body in a fixed POSIX zone and restores the previous one. In the browser build
// local time follows the JavaScript clock, which ignores TZ: its runs set the process zone to the
// one these tests use (America/New_York's rules).
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // Copied into a string, because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read the changed TZ before the next local time conversion.
        tzset();
    }
    ~ZoneGuard() {
        // An unset TZ and an empty one are not the same, so a variable that was missing is removed
        // again instead of being set to empty text.
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST(TimeSpan, PartsTotalsAndTextOfSignedSpans) {
    TimeSpan span(1, 2, 3, 4, 500);
    // 1 day, 2 hours, 3 minutes and 4.5 seconds are 93,784.5 seconds, at 10,000,000 ticks each.
    EXPECT_EQ(span.Ticks(), 937'845'000'000);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3 / 60.0 + 4.5 / 3600.0);
    EXPECT_EQ(span.ToString(), "1.02:03:04.5000000");

    TimeSpan negative = -TimeSpan::FromSeconds(90.5);
    EXPECT_EQ(negative.Minutes(), -1);  // parts truncate toward zero
    EXPECT_EQ(negative.Seconds(), -30);
    EXPECT_DOUBLE_EQ(negative.TotalSeconds(), -90.5);
    EXPECT_EQ(negative.ToString(), "-00:01:30.5000000");
    EXPECT_EQ(negative.Duration(), TimeSpan::FromMilliseconds(90'500));
    // The smallest tick count has no positive counterpart in 64 bits, so its text cannot be made
    // by simply negating it first.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");

    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);  // rounded to whole milliseconds
    EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
    EXPECT_EQ(TimeSpan::FromDays(1) - TimeSpan::FromHours(24), TimeSpan::Zero());
    EXPECT_LT(TimeSpan::FromHours(-1), TimeSpan::Zero());
    // Values out of range, a NaN and an overflowing sum throw instead of wrapping around.
    EXPECT_THROW(TimeSpan::FromDays(1e20), ArgumentOutOfRangeException);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), ArgumentException);
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), ArgumentOutOfRangeException);
}

TEST(DateTime, CalendarFieldsAndArithmetic) {
    DateTime moment(2024, 2, 29, 13, 45, 30, 250, DateTimeKind::Utc);
    EXPECT_EQ(moment.Year(), 2024);
    EXPECT_EQ(moment.Month(), 2);
    EXPECT_EQ(moment.Day(), 29);
    EXPECT_EQ(moment.Hour(), 13);
    EXPECT_EQ(moment.Minute(), 45);
    EXPECT_EQ(moment.Second(), 30);
    EXPECT_EQ(moment.Millisecond(), 250);
    EXPECT_EQ(moment.DayOfYear(), 60);
    EXPECT_EQ(moment.DayOfWeek(), DayOfWeek::Thursday);
    // Equal although the left side is UTC and the right side was given no kind, since only the
    // ticks are compared.
    EXPECT_EQ(moment.Date(), DateTime(2024, 2, 29));
    EXPECT_EQ(moment.TimeOfDay(), TimeSpan(0, 13, 45, 30, 250));
    EXPECT_EQ(moment.Date().Kind(), DateTimeKind::Utc);

    EXPECT_EQ(moment.AddYears(1).Date(), DateTime(2025, 2, 28));  // clamped to the month
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    // Thirteen months back is February 2023, which has 28 days, so the 31st becomes the 28th.
    EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
    EXPECT_EQ(DateTime(2000, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2001, 1, 1));
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    // A millisecond is 10,000 ticks, so 9,999 more reach the last tick of the year 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue());
    EXPECT_EQ(moment.ToString(), "02/29/2024 13:45:30");
    EXPECT_EQ(moment.ToIsoString(), "2024-02-29T13:45:30.2500000Z");

    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MinValue().AddDays(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), ArgumentOutOfRangeException);
}

TEST(DateTime, BinaryFormKeepsTicksAndKindAndComparisonsIgnoreKind) {
    DateTime utc(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.Ticks(), 638'396'640'000'000'000);
    // The top two bits hold the kind and the lower 62 the ticks; the 1 for UTC turns the leading
    // 0x08 of the tick count into 0x48.
    EXPECT_EQ(static_cast<std::uint64_t>(utc.ToBinary()), 0x48DC0A5C9900C000ull);
    EXPECT_EQ(static_cast<std::uint64_t>(DateTime::MaxValue().ToBinary()), 0x2BCA2875F4373FFFull);
    EXPECT_EQ(DateTime::MinValue().ToBinary(), 0);

    struct Case {
        std::uint64_t bits;
        DateTimeKind kind;
    };
    const std::uint64_t ticks = static_cast<std::uint64_t>(utc.Ticks());
    const Case cases[] = {
        {ticks, DateTimeKind::Unspecified},
        {ticks | 1ull << 62, DateTimeKind::Utc},
        {ticks | 2ull << 62, DateTimeKind::Local},
        {ticks | 3ull << 62, DateTimeKind::Local},  // local in the repeated daylight-saving hour
    };
    for (const auto& c : cases) {
        DateTime read = DateTime::FromBinary(static_cast<std::int64_t>(c.bits));
        EXPECT_EQ(read.Ticks(), utc.Ticks());
        EXPECT_EQ(read.Kind(), c.kind);
        EXPECT_EQ(read, utc);  // equal whatever the kind
        // Kind bits 2 and 3 both read as Local, so the kind alone cannot tell them apart, and the
        // round trip is checked for the other values.
        if (c.bits >> 62 != 3) {
            EXPECT_EQ(static_cast<std::uint64_t>(read.ToBinary()), c.bits);
        }
    }
    // The kind bits are 0 here, but the tick count lies beyond MaxTicks.
    EXPECT_THROW(DateTime::FromBinary(0x3FFFFFFFFFFFFFFF), ArgumentException);
    EXPECT_LT(DateTime(5, DateTimeKind::Local), DateTime(6, DateTimeKind::Utc));
}

TEST(DateTime, UnixMillisecondsAndZoneConversions) {
    EXPECT_EQ(DateTime(1970, 1, 1, 0, 0, 1, DateTimeKind::Utc).ToUnixTimeMilliseconds(), 1000);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).ToUnixTimeMilliseconds(), -1);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'704'067'200'000), DateTime(2024, 1, 1));
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(0).Kind(), DateTimeKind::Utc);

    // Five hours behind UTC, and four from the second Sunday in March to the first Sunday in
    // November. The guard has to be in place before the conversions below.
    ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
    DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
    DateTime local = winter.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 1, 15, 7, 0, 0));
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 8);  // daylight saving
    EXPECT_EQ(local.ToUniversalTime(), winter);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // A local time is converted to UTC before counting, so both sides name the same instant.
    EXPECT_EQ(local.ToUnixTimeMilliseconds(), winter.ToUnixTimeMilliseconds());
    EXPECT_EQ(local.ToLocalTime(), local);                                // already local
    EXPECT_EQ(DateTime::MinValue().ToLocalTime(), DateTime::MinValue());  // clamped, not wrapped
}

TEST(Clock, FixedClockAdvancesOnlyWhenToldAndResets) {
    ZoneGuard zone("EST5EDT,M3.2.0,M11.1.0");
    Clock::SetFixed(DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 5, 1, 10, 0, 0));
    EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(Clock::Now(), DateTime(2024, 5, 1, 6, 0, 0));  // daylight saving
    EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
    Clock::Advance(TimeSpan::FromMinutes(90));
    // 10:00 plus 90 minutes. The expected date has no kind and is counted as UTC; taken as local
    // time it would be four hours off.
    EXPECT_EQ(Clock::UtcNowMilliseconds(), DateTime(2024, 5, 1, 11, 30, 0).ToUnixTimeMilliseconds());
    Clock::SetFixed(DateTime(2024, 5, 1, 6, 0, 0, DateTimeKind::Local));  // local input is converted
    EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 5, 1, 10, 0, 0));

    // The clock is static, so leaving it fixed would hold time still for later tests in the same
    // process.
    Clock::ResetToSystem();
    EXPECT_FALSE(Clock::IsFixed());
    EXPECT_GT(Clock::UtcNow(), DateTime(2024, 1, 1));
}

}  // namespace
}  // namespace engine
