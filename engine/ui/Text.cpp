/*
 * Layout numbers come from one measurer shared by all texts, or from a monospace estimate when
 * none is installed. `MeasureAt` packs a text's settings for it, `ResolvedFontSize` uses that to
 * try sizes, and the preferred width and height are measured at the size it settles on.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf16.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::shared_ptr<const TextMeasurer>& Installed() {
    static std::shared_ptr<const TextMeasurer> measurer;
    return measurer;
}

}  // namespace

Vector2 MonospaceTextMeasurer::Measure(std::string_view utf8, const TextMeasureSettings& s) const {
    float charWidth = s.fontSize * 0.5f;
    float lineHeight = s.fontSize * s.lineSpacing;
    if (utf8.empty()) {
        return {0.0f, 0.0f};
    }
    float widest = 0.0f;
    int lines = 0;
    std::size_t start = 0;
    // `<=` allows one more pass for the empty line after a final newline, so "a\n" counts as two
    // lines.
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        std::string_view line =
            utf8.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        float width = static_cast<float>(Utf16::Length(line)) * charWidth;
        if (s.wrap && s.maxWidth > 0.0f && width > s.maxWidth && charWidth > 0.0f) {
            // At least one character goes on a line, or a very narrow limit would divide by zero.
            // At font size 20 a character is 10 wide, so a limit of 35 fits 3, and 10 characters
            // take 4 lines with a width of 30.
            auto perLine = std::max(1.0f, std::floor(s.maxWidth / charWidth));
            auto count = static_cast<float>(Utf16::Length(line));
            lines += static_cast<int>(std::ceil(count / perLine));
            widest = std::max(widest, perLine * charWidth);
        } else {
            lines += 1;
            widest = std::max(widest, width);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return {widest, static_cast<float>(lines) * lineHeight};
}

// The reference should not be kept across `SetMeasurer`, which may free the object behind it.
const TextMeasurer& Text::Measurer() {
    static const MonospaceTextMeasurer fallback;
    return Installed() ? *Installed() : fallback;
}

void Text::SetMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
    Installed() = std::move(measurer);
}

void Text::SetBestFitRange(int minSize, int maxSize) {
    minSize_ = std::max(0, minSize);
    // Uses the minimum just stored, so the range cannot be inverted: (20, 10) becomes 20..20.
    maxSize_ = std::max(minSize_, maxSize);
}

Vector2 Text::MeasureAt(int size, float maxWidth) const {
    TextMeasureSettings s;
    s.fontSize = static_cast<float>(size);
    s.lineSpacing = lineSpacing_;
    s.wrap = wrap_;
    s.maxWidth = maxWidth;
    return Measurer().Measure(text_, s);
}

int Text::ResolvedFontSize() const {
    if (!bestFit_) {
        return fontSize_;
    }
    Rect r = GetRectTransform().GetRect();
    // Going down from the largest size makes the first fit the answer. The minimum is returned
    // without being measured, so it may overflow the rectangle.
    for (int size = maxSize_; size > minSize_; --size) {
        Vector2 m = MeasureAt(size, r.width);
        if (m.x <= r.width && m.y <= r.height) {
            return size;
        }
    }
    return minSize_;
}

float Text::PreferredWidth() const {
    // A limit of 0 turns wrapping off, giving the width of the longest unwrapped line.
    return MeasureAt(ResolvedFontSize(), 0.0f).x;
}

float Text::PreferredHeight() const {
    return MeasureAt(ResolvedFontSize(), GetRectTransform().GetRect().width).y;
}

}  // namespace engine
