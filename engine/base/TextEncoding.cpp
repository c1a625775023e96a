/*
 * Turns raw file bytes into UTF-8 by testing for a leading mark, cutting it off and handing the
 * rest to a matching path. UTF-16 bytes are paired into units and converted by Utf16, while UTF-32
 * bytes are grouped by four and appended one code point at a time. UTF-8, marked or not, goes
 * through Sanitize, so bad input is replaced rather than rejected.
 */
#include "engine/base/TextEncoding.h"

#include "engine/base/Utf16.h"

namespace engine {
namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

unsigned Byte(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned a = Byte(bytes, i), b = Byte(bytes, i + 1);
        units.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
    }
    std::string text = Utf16::ToUtf8(units);
    // The loop leaves an odd last byte unread, and one U+FFFD stands for it: little-endian 41 00
    // 42 gives "A" and U+FFFD.
    if (bytes.size() % 2 != 0) {
        Utf16::AppendUtf8(text, Utf16::ReplacementCharacter);
    }
    return text;
}

std::string DecodeUtf32(std::string_view bytes, bool bigEndian) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        char32_t cp = bigEndian ? (Byte(bytes, i) << 24) | (Byte(bytes, i + 1) << 16) |
                                      (Byte(bytes, i + 2) << 8) | Byte(bytes, i + 3)
                                : (Byte(bytes, i + 3) << 24) | (Byte(bytes, i + 2) << 16) |
                                      (Byte(bytes, i + 1) << 8) | Byte(bytes, i);
        Utf16::AppendUtf8(text, cp);
    }
    if (bytes.size() % 4 != 0) {
        Utf16::AppendUtf8(text, Utf16::ReplacementCharacter);
    }
    return text;
}

}  // namespace

std::string TextEncoding::Decode(std::string_view bytes) {
    using namespace std::string_view_literals;
    if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) {
        return Utf16::Sanitize(bytes.substr(3));
    }
    // The UTF-32 LE mark begins with the UTF-16 LE one, so it is tested first.
    if (StartsWith(bytes, "\xFF\xFE\x00\x00"sv)) {
        return DecodeUtf32(bytes.substr(4), false);
    }
    // The sv suffix keeps the NUL bytes in the mark. A view built from a plain C string would end
    // at the first NUL, here be empty, and match any text.
    if (StartsWith(bytes, "\x00\x00\xFE\xFF"sv)) {
        return DecodeUtf32(bytes.substr(4), true);
    }
    if (StartsWith(bytes, "\xFF\xFE"sv)) {
        return DecodeUtf16(bytes.substr(2), false);
    }
    if (StartsWith(bytes, "\xFE\xFF"sv)) {
        return DecodeUtf16(bytes.substr(2), true);
    }
    return Utf16::Sanitize(bytes);
}

}  // namespace engine
