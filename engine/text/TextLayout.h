// Lays out UTF-8 text with one font face: line breaks at '\n', word wrapping at a width (a word
// longer than the width is broken between characters), kerning between neighbours, and
// horizontal and vertical alignment inside a box. Positions are in pixels from the box's top-left,
// y growing downwards, so the caller maps them into its own space. Invalid UTF-8 shows as U+FFFD.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/text/FontFace.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextLayoutSettings {
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    bool wrap = true;
    float maxWidth = 0.0f;  // wrapping width; 0 or less means no limit
    // The box the text is aligned in; a size of 0 aligns around the box's origin.
    Vector2 boxSize;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
};

struct PlacedGlyph {
    char32_t codePoint = 0;
    Vector2 pen;  // pen position on the baseline, from the box's top-left, y down
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    Vector2 size;  // widest line and total height of the lines
    int lineCount = 0;
};

class TextLayout {
public:
    static TextLayoutResult Layout(const FontFace& face, std::string_view utf8,
                                   const TextLayoutSettings& settings);
    // Width and height only (what layout needs from a measurer).
    static Vector2 Measure(const FontFace& face, std::string_view utf8, const TextLayoutSettings& settings);
    // Code points of the text; each invalid sequence becomes U+FFFD.
    static std::vector<char32_t> Decode(std::string_view utf8);
};

}  // namespace engine
