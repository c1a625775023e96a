// UTF-16 views of the engine's UTF-8 text. Strings are UTF-8 everywhere in the engine, but the
// save format stores UTF-16 unit counts and some hashes run over UTF-16 units, so these helpers
// convert and count. Each conversion has a strict form that reports invalid input (for decoders
// that must reject it) and a lenient form that puts U+FFFD in place of each bad sequence (for
// display). Invalid input never crashes either form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Utf16 {
public:
    static constexpr char32_t ReplacementCharacter = U'\uFFFD';

    // Number of UTF-16 units of a UTF-8 text: 1 per character of the basic plane, 2 for a
    // character beyond it (a surrogate pair). Each invalid sequence counts as one U+FFFD.
    static std::size_t Length(std::string_view utf8);
    // As `Length`, but empty when the text is not valid UTF-8.
    static std::optional<std::size_t> TryLength(std::string_view utf8);

    static bool IsValidUtf8(std::string_view utf8);

    // UTF-8 to UTF-16. `TryFromUtf8` is empty on invalid input (overlong forms, encoded
    // surrogates, values past U+10FFFF, truncated or stray bytes); `FromUtf8` substitutes.
    static std::optional<std::u16string> TryFromUtf8(std::string_view utf8);
    static std::u16string FromUtf8(std::string_view utf8);

    // UTF-16 to UTF-8. `TryToUtf8` is empty when a surrogate is unpaired; `ToUtf8` substitutes.
    static std::optional<std::string> TryToUtf8(std::u16string_view utf16);
    static std::string ToUtf8(std::u16string_view utf16);

    // The UTF-8 text with every invalid sequence replaced by U+FFFD (valid text comes back as is).
    static std::string Sanitize(std::string_view utf8);

    // Appends the UTF-8 form of one code point (U+FFFD for a surrogate or a value past U+10FFFF).
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace engine
