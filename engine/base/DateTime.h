// A calendar date and time of day as 100-nanosecond ticks since 0001-01-01 00:00:00, with a kind
// that says whether it is UTC, local or unspecified. Comparisons and equality look at the ticks
// only. The binary form (`ToBinary`) is the 64-bit value the save files hold: ticks in bits 0-61,
// the kind in bits 62-63 (0 unspecified, 1 UTC, 2 local). Local values are stored the same way,
// with their own ticks and no zone offset folded in, so a value read back is the value written
// even after the device's time zone changed.
// Reading accepts 3 (local in the repeated hour of a daylight-saving change) as local.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "engine/base/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // Throws `ArgumentOutOfRangeException` for ticks outside [0, MaxTicks].
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throw `ArgumentOutOfRangeException` for a field out of range (month 13, February 30, ...).
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Every Add keeps the kind and throws `ArgumentOutOfRangeException` past Min/MaxValue. The
    // double forms round to the nearest millisecond.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Keep the time of day; the day is clamped to the new month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime Subtract(TimeSpan span) const { return Add(-span); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Subtract(span); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.ticks_ <=> b.ticks_;
    }

    std::int64_t ToBinary() const;
    // Throws `ArgumentException` when the ticks are past MaxValue.
    static DateTime FromBinary(std::int64_t data);

    // Local is converted to UTC first; UTC and unspecified values are taken as UTC.
    std::int64_t ToUnixTimeMilliseconds() const;
    // A UTC value; throws `ArgumentOutOfRangeException` outside the representable range.
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);

    // Zone conversion through the C library (the device's zone). A local value is not converted
    // again by ToLocalTime, a UTC one not by ToUniversalTime; an unspecified value counts as UTC
    // for ToLocalTime and as local for ToUniversalTime. Results are clamped to Min/MaxValue.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // "MM/dd/yyyy HH:mm:ss", the invariant general form.
    std::string ToString() const;
    // "yyyy-MM-ddTHH:mm:ss.fffffff" plus "Z" for UTC, for logs and text files.
    std::string ToIsoString() const;

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
