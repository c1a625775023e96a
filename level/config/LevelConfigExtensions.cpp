/*
 * Builds content keys from a level type and index, reads an index back out of a name, and pads the
 * number at the front of a template name. The functions keep no state, and both parsers rely on
 * the same digit test.
 */
#include "level/config/LevelConfigExtensions.h"

#include <charconv>

#include "engine/base/Exceptions.h"
#include "engine/base/StringFormat.h"

namespace level {

namespace {

// Independent of the locale, and valid for negative char values, which std::isdigit does not
// accept.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string LevelConfigExtensions::GetLevelName(LevelType levelType, std::int32_t index) {
    switch (levelType) {
        case LevelType::Regular:
            return engine::StringFormat::Format(engine::CultureInfo::Invariant(), REGULAR_LEVEL_NAME_FORMAT,
                                                index);
        case LevelType::Big:
            return engine::StringFormat::Format(engine::CultureInfo::Invariant(), BIG_LEVEL_NAME_FORMAT,
                                                index);
    }
    // Reached by a value outside the two enumerators, such as one cast from a number.
    throw engine::ArgumentOutOfRangeException("levelType");
}

std::int32_t LevelConfigExtensions::GetLevelIndex(std::string_view levelName) {
    // A sign is not part of the run, so "Level_-3" gives 3.
    std::size_t begin = 0;
    while (begin < levelName.size() && !IsDigit(levelName[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    while (end < levelName.size() && IsDigit(levelName[end])) {
        ++end;
    }
    std::int32_t index = 0;
    const auto [stop, error] = std::from_chars(levelName.data() + begin, levelName.data() + end, index);
    // A run such as 99999999999 is found but does not fit; from_chars reports that through error.
    if (begin == end || error != std::errc() || stop != levelName.data() + end) {
        throw engine::ArgumentException(std::string(levelName) + " do not contain level index", "levelName");
    }
    return index;
}

std::string LevelConfigExtensions::FormatTemplateName(std::string_view name) {
    std::size_t digits = 0;
    while (digits < name.size() && IsDigit(name[digits])) {
        ++digits;
    }
    if (digits == 0) {
        return std::string(name);
    }
    // The number without its leading zeros, padded back to four places: the same as formatting
    // the parsed value with D4, for runs of any length.
    std::string_view number = name.substr(0, digits);
    // "00012_a" is cut to 12 here and ends as "0012_a".
    while (number.size() > 1 && number.front() == '0') {
        number.remove_prefix(1);
    }
    // The size is tested first because the subtraction is unsigned and would wrap to a huge count
    // for five or more digits.
    std::string padded(number.size() < 4 ? 4 - number.size() : 0, '0');
    padded += number;
    padded += name.substr(digits);
    return padded;
}

}  // namespace level
