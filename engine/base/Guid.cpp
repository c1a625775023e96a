/*
 * Makes random ids and prints them. Each thread seeds its own generator on its first NewGuid call,
 * so later calls need no lock and no further entropy.
 */
#include "engine/base/Guid.h"

#include <random>

namespace engine {

Guid Guid::NewGuid() {
    thread_local std::mt19937_64 engine{[] {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seq);
    }()};
    Guid guid;
    for (int i = 0; i < 16; i += 8) {
        std::uint64_t word = engine();
        for (int b = 0; b < 8; ++b) {
            guid.bytes_[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
        }
    }
    // Only the high bits are forced: a random 0xB7 becomes 0x47 here, and 0xF1 in byte 8 becomes
    // 0xB1.
    guid.bytes_[6] = static_cast<std::uint8_t>((guid.bytes_[6] & 0x0F) | 0x40);  // version 4
    guid.bytes_[8] = static_cast<std::uint8_t>((guid.bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return guid;
}

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes split the 32 digits into 8-4-4-4-12.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(kHex[bytes_[i] >> 4]);
        text.push_back(kHex[bytes_[i] & 0x0F]);
    }
    return text;
}

bool Guid::IsEmpty() const {
    for (auto b : bytes_) {
        if (b != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
