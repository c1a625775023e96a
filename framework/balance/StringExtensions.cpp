#include "framework/balance/StringExtensions.h"

#include <string>

#include "engine/base/Utf16.h"

namespace framework {

namespace {

std::uint32_t HashUnits(std::uint32_t hash, std::u16string_view units) {
    for (char16_t unit : units) {
        hash ^= static_cast<std::uint32_t>(unit);
        hash *= StringExtensions::FNV_PRIME;
    }
    return hash;
}

}  // namespace

std::int32_t StringExtensions::ComputeFnv1AHash(std::u16string_view utf16) {
    return static_cast<std::int32_t>(HashUnits(FNV_OFFSET_BASIS, utf16));
}

std::int32_t StringExtensions::ComputeFnv1AHash(std::string_view utf8) {
    std::uint32_t hash = FNV_OFFSET_BASIS;
    // ASCII bytes are their own UTF-16 units; only text from the first other byte on is converted.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte >= 0x80) {
            return static_cast<std::int32_t>(HashUnits(hash, engine::Utf16::FromUtf8(utf8.substr(i))));
        }
        hash ^= byte;
        hash *= FNV_PRIME;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace framework
