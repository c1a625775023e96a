// Appends little-endian values and strings to a growing byte buffer; the building block of the
// binary record encoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace framework {

class BinaryWriter {
public:
    BinaryWriter() = default;

    void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
    // Appends `size` zero bytes and returns where they start, for images filled field by field.
    std::uint8_t* Reserve(std::size_t size);
    void WriteInt32(std::int32_t value);
    // The variable-length integer of version-tolerant records: one signed byte for -120 to 127,
    // else a marker byte and the value in the smallest unsigned form that holds it (a signed
    // one for negative values).
    void WriteVarInt(std::int32_t value);
    // Appends bytes as they are.
    void WriteBytes(const std::vector<std::uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    // Null, empty and non-empty strings have distinct forms; non-empty ones carry the UTF-8 byte
    // count (complemented) and the UTF-16 unit count before the UTF-8 bytes.
    void WriteString(std::optional<std::string_view> text);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Little-endian stores and loads of unsigned words at a raw position.
inline void StoreLittleEndian(std::uint8_t* at, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

inline std::uint64_t LoadLittleEndian(const std::uint8_t* at, std::size_t size) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    }
    return value;
}

}  // namespace framework
