// Globally unique ids (version 4, random). Drawn from the system's entropy, apart from `Random`,
// so seeding the game's generator in a test never makes two ids collide. Thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Guid {
public:
    Guid() = default;  // the empty id, all zeros
    static Guid NewGuid();

    // 36 lower-case characters: 8-4-4-4-12 hexadecimal digits.
    std::string ToString() const;
    bool IsEmpty() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
