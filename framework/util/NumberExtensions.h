// Short texts for numbers shown in the user interface: counts with a magnitude letter ("1.5K",
// "2M"), countdown timers ("01:05", "02:03:04") and place ordinals ("first", "22nd").
// `ToShortString` formats with the device's current culture; the rest does not depend on it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/TimeSpan.h"

namespace framework {

class NumberExtensions {
public:
    // Below 1000 the plain digits; above, the value in thousands, millions, ... with at most two
    // decimals and the symbol of its power of 1000. Negative numbers get a leading '-'.
    static std::string ToShortString(std::uint64_t number);
    static std::string ToShortString(std::int32_t number);
    // "mm:ss" with minutes not capped at 59; negative counts show as "00:00".
    static std::string ToTimerString(std::int32_t totalSeconds);
    // "hh:mm:ss" of the hours of the day, minutes and whole seconds; zero or less is "00:00:00".
    static std::string ToTimerString(const engine::TimeSpan& time);
    static std::string ToOrdinalString(std::int32_t place);

private:
    static std::string GetMagnitudeSymbol(std::uint8_t magnitude);
};

}  // namespace framework
