// Byte-level reading of the binary record encoding, with every bound checked before use.
#include "framework/save/BinaryReader.h"

#include <fmt/format.h>

#include "engine/base/Utf16.h"
#include "framework/save/BinaryWriter.h"
#include "framework/save/SerializationException.h"

namespace framework {

// The position is the one at the time of the call. Take fails before moving, so it reports the
// start of the value; checks made after a read report the byte behind it.
void BinaryReader::Fail(std::string_view reason) const {
    throw SerializationException(
        fmt::format("Failed to decode '{}': {} (at byte {})", recordName_, reason, position_));
}

// The result points into the caller's data, not a copy, so it is valid only while those bytes
// live. Comparing with Remaining() instead of adding to position_ keeps a huge size from wrapping
// past the check.
const std::uint8_t* BinaryReader::Take(std::size_t size) {
    if (size > Remaining()) {
        Fail(fmt::format("the data ends inside a value ({} bytes needed, {} left)", size, Remaining()));
    }
    const std::uint8_t* at = data_.data() + position_;
    position_ += size;
    return at;
}

std::int32_t BinaryReader::ReadInt32() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(LoadLittleEndian(Take(4), 4)));
}

std::int32_t BinaryReader::ReadVarInt() {
    auto marker = static_cast<std::int8_t>(ReadByte());
    // A first byte from -120 to 127 is the value itself; -121 to -128 select the width and sign of
    // what follows. For example, the bytes 0x87 0xC8 are marker -121 and the value 200.
    if (marker >= -120) {
        return marker;
    }
    std::int64_t value = 0;
    switch (marker) {
        case -121:
            value = static_cast<std::uint8_t>(LoadLittleEndian(Take(1), 1));
            break;
        case -122:
            // The signed cast comes before widening so that the sign is extended: 0x80 gives -128,
            // not 128.
            value = static_cast<std::int8_t>(LoadLittleEndian(Take(1), 1));
            break;
        case -123:
            value = static_cast<std::uint16_t>(LoadLittleEndian(Take(2), 2));
            break;
        case -124:
            value = static_cast<std::int16_t>(LoadLittleEndian(Take(2), 2));
            break;
        case -125:
            value = static_cast<std::uint32_t>(LoadLittleEndian(Take(4), 4));
            break;
        case -126:
            value = static_cast<std::int32_t>(LoadLittleEndian(Take(4), 4));
            break;
        case -127: {
            std::uint64_t word = LoadLittleEndian(Take(8), 8);
            // Checked while still unsigned: eight 0xFF bytes cast to int64 would become -1 and
            // pass the range check below.
            if (word > static_cast<std::uint64_t>(INT32_MAX)) {
                Fail(fmt::format("the variable-length integer {} is outside the int32 range", word));
            }
            value = static_cast<std::int64_t>(word);
            break;
        }
        // Only -128 is left here, the signed 64-bit form.
        default:
            value = static_cast<std::int64_t>(LoadLittleEndian(Take(8), 8));
            break;
    }
    // The unsigned 32-bit and signed 64-bit forms can hold values that the result type cannot.
    if (value < INT32_MIN || value > INT32_MAX) {
        Fail(fmt::format("the variable-length integer {} is outside the int32 range", value));
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t BinaryReader::ReadCount(std::size_t elementSize) {
    std::int32_t count = ReadInt32();
    if (count < -1) {
        Fail(fmt::format("the count {} is negative", count));
    }
    // Multiplied in 64 bits so that a large count is not cut short. With 79 bytes left, 10
    // elements of 8 bytes fail because 80 are needed; -1 and 0 need no bytes and skip the test.
    if (count > 0 && static_cast<std::uint64_t>(count) * elementSize > Remaining()) {
        Fail(fmt::format("the count {} is larger than the {} bytes left", count, Remaining()));
    }
    return count;
}

std::optional<std::string> BinaryReader::ReadString() {
    std::int32_t header = ReadInt32();
    if (header == -1) {
        return std::nullopt;
    }
    if (header == 0) {
        return std::string();
    }
    if (header > 0) {
        // UTF-16 form: the header counts 16-bit units.
        std::uint64_t byteCount = static_cast<std::uint64_t>(header) * 2;
        if (byteCount > Remaining()) {
            Fail(fmt::format("a string of {} UTF-16 units is longer than the {} bytes left", header,
                             Remaining()));
        }
        const std::uint8_t* at = Take(static_cast<std::size_t>(byteCount));
        std::u16string units(static_cast<std::size_t>(header), u'\0');
        for (std::size_t i = 0; i < units.size(); ++i) {
            // Units are assembled byte by byte, so neither the host's byte order nor the alignment
            // of the data matters.
            units[i] = static_cast<char16_t>(LoadLittleEndian(at + 2 * i, 2));
        }
        std::optional<std::string> utf8 = engine::Utf16::TryToUtf8(units);
        if (!utf8) {
            Fail("a UTF-16 string holds an unpaired surrogate");
        }
        return utf8;
    }
    // The header is -2 or lower here, and the complement restores the byte count: -6 gives 5. Even
    // INT32_MIN gives 2147483647, so nothing overflows.
    std::uint64_t byteCount = static_cast<std::uint32_t>(~header);
    std::int32_t unitCount = ReadInt32();
    // The unit count is only checked for plausibility; the text is cut by the byte count alone.
    // With 4 bytes left, up to 15 units pass.
    if (unitCount < 0 ||
        static_cast<std::uint64_t>(unitCount) > 3 * (static_cast<std::uint64_t>(Remaining()) + 1)) {
        Fail(fmt::format("the UTF-16 length {} of a string does not fit the {} bytes left", unitCount,
                         Remaining()));
    }
    if (byteCount > Remaining()) {
        Fail(fmt::format("a string of {} bytes is longer than the {} bytes left", byteCount, Remaining()));
    }
    const std::uint8_t* at = Take(static_cast<std::size_t>(byteCount));
    std::string text(reinterpret_cast<const char*>(at), static_cast<std::size_t>(byteCount));
    if (!engine::Utf16::IsValidUtf8(text)) {
        Fail("a string is not valid UTF-8");
    }
    return text;
}

}  // namespace framework
