/*
 * Converts between UTF-8 and UTF-16 through two walkers that split the input into code points and
 * pass them to a caller's sink, which counts, appends or ignores them. A bad sequence reaches the
 * sink as U+FFFD and the walker carries on, returning false at the end. The strict functions turn
 * that false into an empty result; the lenient ones ignore it and keep the substituted output.
 */
#include "engine/base/Utf16.h"

namespace engine {
namespace {

// Decodes one code point at `pos` and advances past it. An invalid sequence yields nothing and
// advances past its maximal valid prefix (at least one byte), so each bad run becomes one U+FFFD,
// the substitution practice of the Unicode standard.
std::optional<char32_t> DecodeOne(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int needed;
    char32_t cp;
    unsigned char lower = 0x80, upper = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms. They fall to the last
    // branch with stray continuation bytes and leads above F4, where one byte is consumed.
    if (lead >= 0xC2 && lead <= 0xDF) {
        needed = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        needed = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            lower = 0xA0;  // overlong
        if (lead == 0xED)
            upper = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        needed = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            lower = 0x90;  // overlong
        if (lead == 0xF4)
            upper = 0x8F;  // past U+10FFFF
    } else {
        ++pos;
        return std::nullopt;
    }
    std::size_t i = pos + 1;
    for (int k = 0; k < needed; ++k, ++i) {
        if (i >= s.size() || byte(i) < lower || byte(i) > upper) {
            // The offending byte is not consumed, so it is tried next as a lead: E2 82 41 gives
            // one U+FFFD and then "A".
            pos = i;
            return std::nullopt;
        }
        // Six payload bits are added per continuation byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i) & 0x3F);
        // The narrowed limits apply only to the first continuation byte; later ones accept the
        // full 80 to BF range.
        lower = 0x80;
        upper = 0xBF;
    }
    pos = i;
    return cp;
}

// Ends because DecodeOne moves pos forward by at least one byte, even on failure.
template <typename Sink>
bool Walk(std::string_view utf8, Sink&& sink) {
    bool valid = true;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        auto cp = DecodeOne(utf8, pos);
        if (!cp) {
            valid = false;
        }
        sink(cp.value_or(Utf16::ReplacementCharacter));
    }
    return valid;
}

// Expects a valid code point, which Walk guarantees. U+1F600 minus 0x10000 is 0xF600, whose top
// ten bits give D83D and low ten bits DE00.
void AppendUnits(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

template <typename Sink>
bool WalkUnits(std::u16string_view s, Sink&& sink) {
    bool valid = true;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t u = s[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            sink(0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
            // Skips the low surrogate just used; otherwise it would be seen again as unpaired.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            valid = false;
            // An unpaired surrogate consumes only itself, so D83D 0041 gives U+FFFD and then "A".
            sink(Utf16::ReplacementCharacter);
        } else {
            sink(u);
        }
    }
    return valid;
}

}  // namespace

void Utf16::AppendUtf8(std::string& out, char32_t cp) {
    // Raw values, such as those from UTF-32 input, are checked here so that the branches below
    // emit only well-formed UTF-8.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        cp = ReplacementCharacter;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t Utf16::Length(std::string_view utf8) {
    std::size_t units = 0;
    Walk(utf8, [&](char32_t cp) { units += cp >= 0x10000 ? 2 : 1; });
    return units;
}

std::optional<std::size_t> Utf16::TryLength(std::string_view utf8) {
    std::size_t units = 0;
    if (!Walk(utf8, [&](char32_t cp) { units += cp >= 0x10000 ? 2 : 1; })) {
        return std::nullopt;
    }
    return units;
}

bool Utf16::IsValidUtf8(std::string_view utf8) {
    return Walk(utf8, [](char32_t) {});
}

std::optional<std::u16string> Utf16::TryFromUtf8(std::string_view utf8) {
    std::u16string out;
    // This is enough without regrowth: one to three bytes give one unit, four bytes give two, and
    // a bad sequence of at least one byte gives one.
    out.reserve(utf8.size());
    if (!Walk(utf8, [&](char32_t cp) { AppendUnits(out, cp); })) {
        return std::nullopt;
    }
    return out;
}

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    Walk(utf8, [&](char32_t cp) { AppendUnits(out, cp); });
    return out;
}

std::optional<std::string> Utf16::TryToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a starting size, since a single unit can need three bytes.
    out.reserve(utf16.size());
    if (!WalkUnits(utf16, [&](char32_t cp) { AppendUtf8(out, cp); })) {
        return std::nullopt;
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    WalkUnits(utf16, [&](char32_t cp) { AppendUtf8(out, cp); });
    return out;
}

std::string Utf16::Sanitize(std::string_view utf8) {
    std::string out;
    // Valid text fits exactly, but a single bad byte grows into the three bytes of U+FFFD.
    out.reserve(utf8.size());
    Walk(utf8, [&](char32_t cp) { AppendUtf8(out, cp); });
    return out;
}

}  // namespace engine
