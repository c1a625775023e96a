// Text helpers of the framework. `ComputeFnv1AHash` is the 32-bit FNV-1a hash that balance ids are
// keyed by. It runs over the UTF-16 code units of the text (each unit XORed in whole), because the
// saved and authored ids were hashed that way; for ASCII text that equals FNV-1a over the bytes.
#pragma once

#include <cstdint>
#include <string_view>

namespace framework {

class StringExtensions {
public:
    static constexpr std::uint32_t FNV_OFFSET_BASIS = 0x811C9DC5u;
    static constexpr std::uint32_t FNV_PRIME = 0x01000193u;

    // Invalid UTF-8 hashes as if each bad sequence were U+FFFD.
    static std::int32_t ComputeFnv1AHash(std::string_view utf8);
    static std::int32_t ComputeFnv1AHash(std::u16string_view utf16);
};

}  // namespace framework
