/*
 * Builds durations from fractional units or whole components, does checked arithmetic on them and
 * prints them, all on one signed 64-bit tick count. The From calls share a helper that rounds to
 * milliseconds, and the component constructors share a range check. Results outside the 64-bit
 * range throw instead of wrapping.
 */
#include "engine/base/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/base/Exceptions.h"

namespace engine {
namespace {

constexpr const char* kOverflow = "TimeSpan overflowed because the duration is too long.";

TimeSpan Interval(double value, double scale) {
    // NaN needs its own test because both range comparisons below are false for it; infinities are
    // caught by those comparisons.
    if (std::isnan(value)) {
        throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.", "value");
    }
    // Adding half a unit away from zero lets the truncating cast round to nearest:
    // FromSeconds(0.0016) gives 1.6 + 0.5 = 2.1, so 2 ms or 20,000 ticks, and the negative value
    // gives -2 ms. The bound is checked before the cast, so the multiplication back to ticks
    // cannot overflow.
    double millis = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMillis = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    if (millis > kMaxMillis || millis < -kMaxMillis) {
        throw ArgumentOutOfRangeException("value", kOverflow);
    }
    return TimeSpan(static_cast<std::int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

std::int64_t CheckedTicks(long double ticks) {
    if (ticks > static_cast<long double>(INT64_MAX) || ticks < static_cast<long double>(INT64_MIN)) {
        throw ArgumentOutOfRangeException("ticks", kOverflow);
    }
    return static_cast<std::int64_t>(ticks);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Summed in floating point because a large day count alone can reach about 1.8e21 ticks, past
    // 64 bits. Only the total is range-checked, so components may exceed their usual size or
    // differ in sign: 1 hour and -30 minutes make 30 minutes.
    long double total = static_cast<long double>(days) * TicksPerDay +
                        static_cast<long double>(hours) * TicksPerHour +
                        static_cast<long double>(minutes) * TicksPerMinute +
                        static_cast<long double>(seconds) * TicksPerSecond +
                        static_cast<long double>(milliseconds) * TicksPerMillisecond;
    ticks_ = CheckedTicks(total);
}

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) {
        throw ArgumentOutOfRangeException("ts", kOverflow);
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::Subtract(TimeSpan other) const {
    std::int64_t result;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) {
        throw ArgumentOutOfRangeException("ts", kOverflow);
    }
    return TimeSpan(result);
}

TimeSpan TimeSpan::Negate() const {
    // The minimum has no positive counterpart in 64 bits. Duration goes through here too, so it
    // also throws for MinValue.
    if (ticks_ == INT64_MIN) {
        throw ArgumentOutOfRangeException(
            "ts", "Negating the minimum value of a twos complement number is invalid.");
    }
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Duration() const {
    return ticks_ < 0 ? Negate() : *this;
}

std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned form so MinValue does not overflow.
    bool negative = ticks_ < 0;
    std::uint64_t t = negative ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    std::uint64_t days = t / TicksPerDay;
    std::uint64_t rest = t % TicksPerDay;
    std::string text = negative ? "-" : "";
    if (days != 0) {
        text += fmt::format("{}.", days);
    }
    // The hours need no modulo because rest is already less than a day.
    text += fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60,
                        rest / TicksPerSecond % 60);
    // Ticks below a second are padded to seven digits, so 1 ms (10,000 ticks) prints ".0010000"
    // and a whole second prints no fraction.
    if (auto fraction = rest % TicksPerSecond; fraction != 0) {
        text += fmt::format(".{:07}", fraction);
    }
    return text;
}

}  // namespace engine
