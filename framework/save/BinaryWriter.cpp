// Byte-level writing of the binary record encoding.
#include "framework/save/BinaryWriter.h"

#include <limits>
#include <string>

#include "engine/base/Utf16.h"
#include "framework/save/SerializationException.h"

namespace framework {

// The pointer holds only until the next append, which may move the buffer, so fill the bytes
// before writing anything else.
std::uint8_t* BinaryWriter::Reserve(std::size_t size) {
    std::size_t start = bytes_.size();
    bytes_.resize(start + size, 0);
    return bytes_.data() + start;
}

void BinaryWriter::WriteInt32(std::int32_t value) {
    StoreLittleEndian(Reserve(4), static_cast<std::uint32_t>(value), 4);
}

void BinaryWriter::WriteVarInt(std::int32_t value) {
    // Values from -121 to -128 would also fit one byte, but those bytes are the markers ReadVarInt
    // looks for, so they take the marked form below. The later branches rely on this test having
    // taken the small values: 300 becomes marker -123, then 0x2C 0x01.
    if (value >= -120 && value <= 127) {
        WriteByte(static_cast<std::uint8_t>(static_cast<std::int8_t>(value)));
    } else if (value > 0 && value <= 0xFF) {
        WriteByte(static_cast<std::uint8_t>(-121));
        WriteByte(static_cast<std::uint8_t>(value));
    } else if (value > 0 && value <= 0xFFFF) {
        WriteByte(static_cast<std::uint8_t>(-123));
        StoreLittleEndian(Reserve(2), static_cast<std::uint32_t>(value), 2);
    } else if (value > 0) {
        WriteByte(static_cast<std::uint8_t>(-125));
        StoreLittleEndian(Reserve(4), static_cast<std::uint32_t>(value), 4);
    } else if (value >= -128) {
        WriteByte(static_cast<std::uint8_t>(-122));
        WriteByte(static_cast<std::uint8_t>(static_cast<std::int8_t>(value)));
    } else if (value >= -32768) {
        WriteByte(static_cast<std::uint8_t>(-124));
        // The casts keep the low 16 bits of the two's complement form: -300 is stored as 0xD4
        // 0xFE, which ReadVarInt sign-extends back.
        StoreLittleEndian(Reserve(2), static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    } else {
        WriteByte(static_cast<std::uint8_t>(-126));
        StoreLittleEndian(Reserve(4), static_cast<std::uint32_t>(value), 4);
    }
}

void BinaryWriter::WriteString(std::optional<std::string_view> text) {
    if (!text) {
        WriteInt32(-1);
        return;
    }
    if (text->empty()) {
        WriteInt32(0);
        return;
    }
    // A text with broken UTF-8 is stored with U+FFFD in place of the bad bytes: storing them as
    // they are would make the whole file unreadable on the next start.
    std::string sanitized;
    // May be pointed at sanitized below, which is declared outside the if so that it outlives the
    // copy at the end.
    std::string_view utf8 = *text;
    if (!engine::Utf16::IsValidUtf8(utf8)) {
        sanitized = engine::Utf16::Sanitize(utf8);
        utf8 = sanitized;
    }
    // Measured after the replacement, since U+FFFD takes three bytes in UTF-8 and can lengthen the
    // text.
    if (utf8.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw SerializationException("Failed to encode a string: it is longer than 2 GiB");
    }
    // The complement keeps lengths apart from the other forms: 1 byte gives -2 and 5 bytes give
    // -6, never the -1 of null or the 0 of empty.
    WriteInt32(~static_cast<std::int32_t>(utf8.size()));
    WriteInt32(static_cast<std::int32_t>(engine::Utf16::Length(utf8)));
    std::uint8_t* at = Reserve(utf8.size());
    std::copy(utf8.begin(), utf8.end(), reinterpret_cast<char*>(at));
}

}  // namespace framework
