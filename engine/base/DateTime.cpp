/*
 * Represents a moment as 100-nanosecond ticks since 0001-01-01 plus a kind, and derives calendar
 * fields by splitting off the day number and converting it to a civil date. Construction and
 * arithmetic throw when the result leaves years 1 to 9999, while conversion between local time and
 * UTC clamps to that range. Those two conversions rely on the C library for the time zone offset.
 */
#include "engine/base/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

// The low 62 bits hold the ticks; the two above them hold the kind.
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

// Days since 0001-01-01 of a proleptic Gregorian date (month 1-12).
std::int64_t DaysFromCivil(int year, int month, int day) {
    static constexpr int kCumulative[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    std::int64_t y = year - 1;
    // Whole years before this one, with their leap days, plus the days before this month and day.
    // For 2024-03-01: 738395 + 505 - 20 + 5 + 59 + 1 - 1 = 738944, and the leap day below makes
    // 738945.
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kCumulative[month - 1] + day - 1;
    if (month > 2 && DateTime::IsLeapYear(year)) {
        ++days;
    }
    return days;
}

struct Civil {
    int year, month, day, dayOfYear;
};

// Inverse of DaysFromCivil: peels off 400-, 100-, 4- and 1-year cycles, then whole months. A
// longer cycle's extra last day would count as a fifth part, hence the two caps at 3. For n =
// 146096 both apply, giving year 300 + 96 + 3 + 1 = 400, day of year 366, which is 31 December.
Civil CivilFromDays(std::int64_t n) {
    std::int64_t y400 = n / 146'097;
    n %= 146'097;
    std::int64_t y100 = n / 36'524;
    if (y100 == 4)
        y100 = 3;  // last day of a 400-year cycle
    n -= y100 * 36'524;
    std::int64_t y4 = n / 1461;
    n %= 1461;
    std::int64_t y1 = n / 365;
    if (y1 == 4)
        y1 = 3;  // last day of a leap cycle
    n -= y1 * 365;
    Civil c{};
    c.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    c.dayOfYear = static_cast<int>(n) + 1;
    c.month = 1;
    while (n >= DateTime::DaysInMonth(c.year, c.month)) {
        n -= DateTime::DaysInMonth(c.year, c.month);
        ++c.month;
    }
    c.day = static_cast<int>(n) + 1;
    return c;
}

std::int64_t CheckTicks(std::int64_t ticks, const char* param) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        throw ArgumentOutOfRangeException(
            param, "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
    return ticks;
}

std::int64_t DateTicks(int year, int month, int day) {
    // The year and month tests come first, so DaysInMonth is called with valid values only. The
    // exception names "year" whichever part is wrong.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DateTime::DaysInMonth(year, month)) {
        throw ArgumentOutOfRangeException(
            "year", "Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay;
}

// Hour 24 and second 60 are rejected, so the result stays below one day and can be added to a
// date's ticks.
std::int64_t TimeTicks(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        throw ArgumentOutOfRangeException(
            "hour", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// Saturates instead of throwing, so a time zone shift at either end of the range still gives a
// valid DateTime. The long double sum cannot wrap as a 64-bit one might.
std::int64_t Clamp(long double ticks) {
    if (ticks < 0)
        return 0;
    if (ticks > static_cast<long double>(DateTime::MaxTicks))
        return DateTime::MaxTicks;
    return static_cast<std::int64_t>(ticks);
}

// Whole seconds since 1970 (floor) and the sub-second ticks of a tick count.
std::int64_t UnixSeconds(std::int64_t ticks) {
    std::int64_t t = ticks - DateTime::UnixEpochTicks;
    std::int64_t s = t / TimeSpan::TicksPerSecond;
    // Integer division truncates toward zero, so a negative remainder needs one step down: half a
    // second before 1970 gives 0, corrected to -1.
    if (t % TimeSpan::TicksPerSecond < 0)
        --s;
    return s;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(CheckTicks(ticks, "ticks")), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : ticks_(DateTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : ticks_(DateTicks(year, month, day) + TimeTicks(hour, minute, second, millisecond)), kind_(kind) {}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
    }
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    }
    // The year is examined for February alone.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Each of these getters repeats the whole conversion; code needing several parts calls
// CivilFromDays once instead.
int DateTime::Year() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day;
}
int DateTime::DayOfYear() const {
    return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).dayOfYear;
}

// Day 0 yields 1, so the enum must number Monday 1 and Sunday 0.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t result;
    // Overflow is tested before the range, since a wrapped sum could look valid.
    if (__builtin_add_overflow(ticks_, ticks, &result) || result < 0 || result > MaxTicks) {
        throw ArgumentOutOfRangeException(
            "value", "The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(result, kind_);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}
DateTime DateTime::AddMilliseconds(double value) const {
    return Add(TimeSpan::FromMilliseconds(value));
}
DateTime DateTime::AddSeconds(double value) const {
    return Add(TimeSpan::FromSeconds(value));
}
DateTime DateTime::AddMinutes(double value) const {
    return Add(TimeSpan::FromMinutes(value));
}
DateTime DateTime::AddHours(double value) const {
    return Add(TimeSpan::FromHours(value));
}
DateTime DateTime::AddDays(double value) const {
    return Add(TimeSpan::FromDays(value));
}

// Counts in months, then shortens the day to fit the target month. 2024-01-31 plus 1 gives index
// 24289, so year 2024, month 2, and the day drops from 31 to 29. The time of day and the kind are
// kept.
DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000) {
        throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
    }
    Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    std::int64_t index = static_cast<std::int64_t>(c.year) * 12 + (c.month - 1) + months;
    std::int64_t year = index / 12;
    int month = static_cast<int>(index % 12) + 1;
    // Must precede DaysInMonth: a negative index leaves a month below 1, but its year is then
    // below 1 too and is refused here.
    if (year < 1 || year > 9999) {
        throw ArgumentOutOfRangeException(
            "months", "The added or subtracted value results in an un-representable DateTime.");
    }
    int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DateTicks(static_cast<int>(year), month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // The bound keeps the product within AddMonths' limit of 120000 and clear of int overflow. 29
    // February moves to 28 February in a common year.
    if (years < -10'000 || years > 10'000) {
        throw ArgumentOutOfRangeException(
            "years", "The added or subtracted value results in an un-representable DateTime.");
    }
    return AddMonths(years * 12);
}

// Stores the ticks as they are, without converting local time to UTC, so a Local value read back
// in another time zone shows the same wall-clock time.
std::int64_t DateTime::ToBinary() const {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) |
                                     (static_cast<std::uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(std::int64_t data) {
    auto bits = static_cast<std::uint64_t>(data);
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (ticks > MaxTicks) {
        throw ArgumentException(
            "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and "
            "DateTime.MaxValue.Ticks.",
            "dateData");
    }
    // The shift is on an unsigned value, so this is 0 to 3; both 2 and 3 read as Local.
    auto kindBits = static_cast<int>(bits >> 62);
    DateTimeKind kind =
        kindBits == 0 ? DateTimeKind::Unspecified : (kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Local);
    return DateTime(ticks, kind);
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    // An Unspecified value is taken as UTC here, whereas ToUniversalTime takes it as local time.
    std::int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    std::int64_t t = utc - UnixEpochTicks;
    std::int64_t ms = t / TimeSpan::TicksPerMillisecond;
    if (t % TimeSpan::TicksPerMillisecond < 0)
        --ms;  // floor, as for positive values
    return ms;
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t kMin = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t kMax = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    // Checked before multiplying, so the tick product cannot overflow.
    if (milliseconds < kMin || milliseconds > kMax) {
        throw ArgumentOutOfRangeException(
            "milliseconds", fmt::format("Valid values are between {} and {}, inclusive.", kMin, kMax));
    }
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

// Treats an Unspecified value as UTC. The offset is the one in force at that instant, daylight
// saving included, and adding it to the full tick count preserves the sub-second part.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) {
        return *this;
    }
    std::time_t seconds = static_cast<std::time_t>(UnixSeconds(ticks_));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        // With no local time available, the ticks stay unshifted and only the kind changes.
        return DateTime(ticks_, DateTimeKind::Local);
    }
    long double shifted = static_cast<long double>(ticks_) +
                          static_cast<long double>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
    return DateTime(Clamp(shifted), DateTimeKind::Local);
}

// Treats an Unspecified value as local time.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) {
        return *this;
    }
    Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    std::tm local{};
    // The C structure counts years from 1900 and months from 0.
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = Hour();
    local.tm_min = Minute();
    local.tm_sec = Second();
    local.tm_isdst = -1;  // let the C library decide whether daylight saving applies
    std::time_t seconds = std::mktime(&local);
    // The C structure has no field below seconds, so the fraction is set aside and added back.
    std::int64_t subSecond = ticks_ % TimeSpan::TicksPerSecond;
    long double utc =
        (static_cast<long double>(seconds) * TimeSpan::TicksPerSecond) + UnixEpochTicks + subSecond;
    return DateTime(Clamp(utc), DateTimeKind::Utc);
}

// Fixed month-first, 24-hour form that ignores the current culture and drops fractions of a
// second.
std::string DateTime::ToString() const {
    Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", c.month, c.day, c.year, Hour(), Minute(),
                       Second());
}

// Seven fraction digits keep every tick. Local and Unspecified values both get no suffix, so the
// text does not tell them apart.
std::string DateTime::ToIsoString() const {
    Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}", c.year, c.month, c.day, Hour(),
                       Minute(), Second(), ticks_ % TimeSpan::TicksPerSecond,
                       kind_ == DateTimeKind::Utc ? "Z" : "");
}

}  // namespace engine
