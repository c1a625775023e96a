#include "framework/balance/StringExtensions.h"

#include <string>

#include "engine/base/Utf16.h"

namespace framework {

std::int32_t StringExtensions::ComputeFnv1AHash(std::u16string_view utf16) {
    std::uint32_t hash = FNV_OFFSET_BASIS;
    for (char16_t unit : utf16) {
        hash ^= static_cast<std::uint32_t>(unit);
        hash *= FNV_PRIME;
    }
    return static_cast<std::int32_t>(hash);
}

std::int32_t StringExtensions::ComputeFnv1AHash(std::string_view utf8) {
    bool ascii = true;
    for (char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii) {
        return ComputeFnv1AHash(std::u16string_view(engine::Utf16::FromUtf8(utf8)));
    }
    // ASCII bytes are their own UTF-16 units; skip the conversion on the common path.
    std::uint32_t hash = FNV_OFFSET_BASIS;
    for (char c : utf8) {
        hash ^= static_cast<std::uint32_t>(static_cast<unsigned char>(c));
        hash *= FNV_PRIME;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace framework
