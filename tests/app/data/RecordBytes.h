// Byte builders for hand-written save-file fixtures: little-endian numbers, strings in both
// forms, dates with their kind, and a fresh level line as the game stores it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/DateTime.h"
#include "tests/framework/save/BinaryTestSupport.h"

namespace app::testing {

using framework::testing::Bytes;
using framework::testing::Join;

inline Bytes I32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

inline Bytes F32(float value) {
    return I32(static_cast<std::int32_t>(__builtin_bit_cast(std::uint32_t, value)));
}

inline Bytes I64(std::int64_t value) {
    Bytes bytes;
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
    return bytes;
}

inline Bytes Date(engine::DateTime value) {
    return I64(value.ToBinary());
}

// The UTF-8 form of an ASCII text: complemented byte count, UTF-16 length, the bytes.
inline Bytes Utf8(const std::string& ascii) {
    Bytes bytes =
        Join({I32(~static_cast<std::int32_t>(ascii.size())), I32(static_cast<std::int32_t>(ascii.size()))});
    bytes.insert(bytes.end(), ascii.begin(), ascii.end());
    return bytes;
}

// The UTF-16 form of an ASCII text: unit count, two bytes per unit.
inline Bytes Utf16(const std::string& ascii) {
    Bytes bytes = I32(static_cast<std::int32_t>(ascii.size()));
    for (char c : ascii) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    return bytes;
}

inline Bytes Repeat(std::uint8_t byte, std::size_t count) {
    return Bytes(count, byte);
}

// Statistics at zero with the minimum date (41 bytes) and fallbacks (0, -1, -1) (13 bytes).
inline Bytes FreshStatistics() {
    return Join({{0x09}, Repeat(0x00, 40)});
}
inline Bytes FreshFallbacks() {
    return Join({{0x03}, I32(0), I32(-1), I32(-1)});
}

// The 76 bytes of a line at `level` with empty sets, fresh statistics and fallbacks (0, -1, -1).
inline Bytes FreshLine(std::int32_t level) {
    return Join(
        {{0x04}, I32(level), {0x04}, I32(0), I32(0), I32(0), I32(0), FreshStatistics(), FreshFallbacks()});
}

}  // namespace app::testing
