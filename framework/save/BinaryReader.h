// Reads the binary record encoding from untrusted bytes: every length is checked against the bytes
// left before anything is allocated or read, and every fault raises `SerializationException`
// naming the record being decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace framework {

class BinaryReader {
public:
    // Collections never reserve more than this many elements up front, whatever their count says.
    static constexpr std::size_t kReserveCap = 1024;

    BinaryReader(std::span<const std::uint8_t> data, std::string_view recordName)
        : data_(data), recordName_(recordName) {}

    std::size_t Remaining() const { return data_.size() - position_; }
    std::size_t Position() const { return position_; }

    std::uint8_t ReadByte() { return *Take(1); }
    std::int32_t ReadInt32();
    // Returns `size` bytes and moves past them; fails when fewer are left.
    const std::uint8_t* Take(std::size_t size);
    // A collection count: -1 for null, otherwise at most the bytes left (every element takes at
    // least one byte) and, with `elementSize`, at most what the bytes left can hold.
    std::int32_t ReadCount(std::size_t elementSize = 1);
    std::optional<std::string> ReadString();
    // A variable-length integer of a version-tolerant record, in any of its forms; a value
    // outside the int32 range fails.
    std::int32_t ReadVarInt();

    [[noreturn]] void Fail(std::string_view reason) const;

private:
    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
    std::string recordName_;
};

}  // namespace framework
