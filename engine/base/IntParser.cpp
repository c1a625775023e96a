/*
 * Turns text into a 32- or 64-bit integer through one shared template, which trims both ends,
 * takes a sign, then adds digits one by one. The range is checked before each multiplication,
 * because signed overflow would be undefined.
 */
#include "engine/base/IntParser.h"

#include <limits>

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Accumulates towards the sign's side, so the most negative value parses without overflow.
template <class T>
std::optional<T> Parse(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    bool negative = false;
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        negative = text[begin] == '-';
        ++begin;
    }
    // Catches empty text, blanks alone and a lone sign.
    if (begin == end) {
        return std::nullopt;
    }
    T value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        T digit = static_cast<T>(c - '0');
        if (negative) {
            // Division truncates towards zero. For 32 bits, after -214748364 a digit 8 gives the
            // limit -214748364 and passes, while 9 gives -214748363 and fails.
            if (value < (std::numeric_limits<T>::min() + digit) / 10) {
                return std::nullopt;
            }
            value = static_cast<T>(value * 10 - digit);
        } else {
            // After 214748364 a 7 still fits in 32 bits, an 8 does not.
            if (value > (std::numeric_limits<T>::max() - digit) / 10) {
                return std::nullopt;
            }
            value = static_cast<T>(value * 10 + digit);
        }
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> IntParser::TryParseInt32(std::string_view text) {
    return Parse<std::int32_t>(text);
}

std::optional<std::int64_t> IntParser::TryParseInt64(std::string_view text) {
    return Parse<std::int64_t>(text);
}

}  // namespace engine
