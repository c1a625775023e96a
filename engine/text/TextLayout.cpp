/*
 * Turns UTF-8 text into positioned glyphs by way of Decode, BreakLines and Layout. BreakLines
 * works on indexes into the decoded code points and gives each line its range and width. Layout
 * takes the total size from those, aligns the block and each line in the box, then walks the pen
 * along the ranges, with y growing downwards. Measure runs the same path and keeps only the size.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/base/Utf16.h"

namespace engine {

namespace {

struct Line {
    std::size_t begin = 0;  // into the code points
    std::size_t end = 0;    // past the last shown character (trailing spaces dropped)
    float width = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Width of [begin, end) with kerning.
float RunWidth(const FontFace& face, const std::vector<char32_t>& text, std::size_t begin, std::size_t end,
               float size) {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) {
        width += face.Advance(text[i], size);
        if (i + 1 < end) {
            width += face.Kerning(text[i], text[i + 1], size);
        }
    }
    return width;
}

std::vector<Line> BreakLines(const FontFace& face, const std::vector<char32_t>& text,
                             const TextLayoutSettings& settings) {
    std::vector<Line> lines;
    // A maxWidth of 0 or less turns wrapping off; only newlines break lines then.
    const bool wrapping = settings.wrap && settings.maxWidth > 0;
    const float size = settings.fontSize;
    std::size_t lineStart = 0;
    auto finish = [&](std::size_t begin, std::size_t end) {
        while (end > begin && IsSpace(text[end - 1])) {
            --end;
        }
        lines.push_back({begin, end, RunWidth(face, text, begin, end, size)});
    };
    std::size_t i = 0;
    float width = 0;
    std::size_t lastBreak = std::string::npos;  // index after a space where the line may break
    while (i < text.size()) {
        char32_t c = text[i];
        if (c == U'\n') {
            finish(lineStart, i);
            // Steps past the newline, so it belongs to neither line, and a text ending in one gets
            // an empty last line.
            lineStart = ++i;
            width = 0;
            lastBreak = std::string::npos;
            continue;
        }
        float advance = face.Advance(c, size);
        if (i > lineStart) {
            advance += face.Kerning(text[i - 1], c, size);
        }
        // Spaces never trigger a wrap and may hang past the limit, since finish trims them. The
        // test i > lineStart keeps at least one character on a line, so a glyph wider than
        // maxWidth cannot stall the loop.
        if (wrapping && !IsSpace(c) && width + advance > settings.maxWidth && i > lineStart) {
            if (lastBreak != std::string::npos && lastBreak > lineStart) {
                finish(lineStart, lastBreak);
                lineStart = lastBreak;
            } else {
                finish(lineStart, i);  // one word wider than the line: break inside it
                lineStart = i;
            }
            lastBreak = std::string::npos;
            // The character at i is not consumed but tried again on the new line. With 10 px per
            // character, no kerning and a limit of 45, "aa bbb" overflows at the second b: "aa" is
            // finished, and width restarts at 10 for the first b.
            width = RunWidth(face, text, lineStart, i, size);
            continue;
        }
        width += advance;
        if (IsSpace(c)) {
            lastBreak = i + 1;
        }
        ++i;
    }
    // Runs for empty text too, which therefore counts as one line of width 0.
    finish(lineStart, text.size());
    return lines;
}

}  // namespace

std::vector<char32_t> TextLayout::Decode(std::string_view utf8) {
    std::u16string units = Utf16::FromUtf8(utf8);
    std::vector<char32_t> out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000) {
            // The pair 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired
            // surrogate goes through unchanged.
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

TextLayoutResult TextLayout::Layout(const FontFace& face, std::string_view utf8,
                                    const TextLayoutSettings& settings) {
    TextLayoutResult result;
    std::vector<char32_t> text = Decode(utf8);
    std::vector<Line> lines = BreakLines(face, text, settings);
    FontMetrics metrics = face.Metrics(settings.fontSize);
    // With ascent 19, descent 5, no gap and spacing 1.5 the step is 36, so two lines are 36 + 24 =
    // 60 high.
    float lineHeight = metrics.LineHeight() * settings.lineSpacing;
    result.lineCount = static_cast<int>(lines.size());
    for (const Line& line : lines) {
        result.size.x = std::max(result.size.x, line.width);
    }
    // The last line ends at its descent, not at a further line gap.
    result.size.y =
        lines.empty() ? 0.0f
                      : lineHeight * static_cast<float>(lines.size() - 1) + metrics.ascent + metrics.descent;
    float top = 0;
    if (settings.vertical == VerticalAlignment::Middle) {
        // Negative when the text is taller than the box, which lets it overflow evenly at top and
        // bottom.
        top = (settings.boxSize.y - result.size.y) * 0.5f;
    } else if (settings.vertical == VerticalAlignment::Bottom) {
        top = settings.boxSize.y - result.size.y;
    }
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float x = 0;
        if (settings.horizontal == HorizontalAlignment::Center) {
            x = (settings.boxSize.x - line.width) * 0.5f;
        } else if (settings.horizontal == HorizontalAlignment::Right) {
            x = settings.boxSize.x - line.width;
        }
        float baseline = top + metrics.ascent + lineHeight * static_cast<float>(n);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            result.glyphs.push_back({text[i], {x, baseline}});
            x += face.Advance(text[i], settings.fontSize);
            // Must match the sums in RunWidth, or centred and right-aligned lines would miss their
            // place.
            if (i + 1 < line.end) {
                x += face.Kerning(text[i], text[i + 1], settings.fontSize);
            }
        }
    }
    return result;
}

Vector2 TextLayout::Measure(const FontFace& face, std::string_view utf8, const TextLayoutSettings& settings) {
    return Layout(face, utf8, settings).size;
}

}  // namespace engine
