// SHA-256 digests for verifying downloaded content packages against the catalog that names them.
// Our own small implementation, so the web build needs no crypto library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    Sha256();
    void Update(std::span<const std::uint8_t> bytes);
    void Update(std::string_view text);
    // Ends the digest; the object starts over afterwards.
    Digest Finish();

    static Digest Of(std::span<const std::uint8_t> bytes);
    // 64 lower-case hexadecimal digits.
    static std::string ToHex(const Digest& digest);
    static std::string HexOf(std::span<const std::uint8_t> bytes) { return ToHex(Of(bytes)); }
    static std::string HexOf(std::string_view text);

private:
    void Reset();
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_{};
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

}  // namespace engine
