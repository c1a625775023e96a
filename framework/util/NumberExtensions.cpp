/*
 * Turns counts, durations and places into short display text. The count overload for signed
 * numbers adds the sign and hands the magnitude to the unsigned one, which divides by 1000 until
 * the rounded value fits under 1000, trims trailing zeros and appends a symbol. Timers and
 * ordinals are built directly from integer arithmetic. Nothing here keeps state between calls.
 */
#include "framework/util/NumberExtensions.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/base/CultureInfo.h"
#include "engine/base/StringFormat.h"

namespace framework {

namespace {

std::string FormatTwoDecimals(double value, const engine::CultureInfo& culture) {
    return engine::StringFormat::Format(culture, "{0:N2}", value);
}

// True when the value shows as 1000 or more once rounded to two decimals, which is when the next
// magnitude must take over ("1M" rather than "1,000K").
bool RoundsToThousand(double value) {
    // The invariant culture groups thousands with ',', so 999.999 becomes "1,000.00" and is
    // detected, while 999.99 has no comma.
    const std::string text = FormatTwoDecimals(value, engine::CultureInfo::Invariant());
    return text.find(',') != std::string::npos;
}

}  // namespace

std::string NumberExtensions::ToShortString(std::uint64_t number) {
    if (number < 1000) {
        return fmt::format("{}", number);
    }
    double value = static_cast<double>(number);
    std::uint8_t magnitude = 0;
    // 999999 gives 999.999, which would show as 1,000.00, so a second division makes it "1M".
    do {
        value /= 1000.0;
        ++magnitude;
    } while (value >= 1000.0 || RoundsToThousand(value));

    std::string text = FormatTwoDecimals(value, engine::CultureInfo::Current());
    // The trim looks for '.' and '0' whatever the culture: a ',' decimal culture keeps "1,0K".
    if (text.ends_with(".00")) {
        // The value is below 1000 and has no group separator, so the first '.' is the decimal
        // point: "2.00" becomes "2".
        text.erase(text.find('.'), 3);
    } else if (text.ends_with('0')) {
        text.pop_back();
    }
    return text + GetMagnitudeSymbol(magnitude);
}

std::string NumberExtensions::ToShortString(std::int32_t number) {
    if (number < 0) {
        std::string text(1, '-');
        // Widening before negating keeps the lowest int32 from overflowing: -2147483648 becomes
        // "-2.15B".
        text += ToShortString(static_cast<std::uint64_t>(-static_cast<std::int64_t>(number)));
        return text;
    }
    return ToShortString(static_cast<std::uint64_t>(number));
}

std::string NumberExtensions::ToTimerString(std::int32_t totalSeconds) {
    if (totalSeconds < 0) {
        totalSeconds = 0;
    }
    // 3725 seconds give "62:05".
    return fmt::format("{:02}:{:02}", totalSeconds / 60, totalSeconds % 60);
}

std::string NumberExtensions::ToTimerString(const engine::TimeSpan& time) {
    if (time <= engine::TimeSpan::Zero()) {
        return "00:00:00";
    }
    return fmt::format("{:02}:{:02}:{:02}", time.Hours(), time.Minutes(), time.Seconds());
}

std::string NumberExtensions::ToOrdinalString(std::int32_t place) {
    switch (place) {
        case 1:
            return "first";
        case 2:
            return "second";
        case 3:
            return "third";
        default:
            break;
    }
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(place));
    const char* suffix = "th";
    // The last two digits 11 to 13 keep "th": 112 is "112th", but 122 is "122nd".
    if (magnitude % 100 < 11 || magnitude % 100 > 13) {
        switch (magnitude % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return fmt::format("{}{}", place, suffix);
}

std::string NumberExtensions::GetMagnitudeSymbol(std::uint8_t magnitude) {
    switch (magnitude) {
        case 1:
            return "K";
        case 2:
            return "M";
        case 3:
            return "B";
        default:
            // From the fourth power of 1000 the exponent is spelled out: 10^12 shows as "1K^4".
            return fmt::format("K^{}", magnitude);
    }
}

}  // namespace framework
