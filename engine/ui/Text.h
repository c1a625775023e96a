// A UI text: the string and how it is laid out in the element's rectangle (font, size, colour,
// alignment, wrapping, line spacing and best fit between a minimum and maximum size). Glyphs
// are drawn by the renderer; the layout numbers (preferred size, best-fit size) come from the
// installed text measurer.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::shared_ptr<const Font>& GetFont() const { return font_; }
    void SetFont(std::shared_ptr<const Font> font) { font_ = std::move(font); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    bool WrapHorizontally() const { return wrap_; }
    void SetWrapHorizontally(bool wrap) { wrap_ = wrap; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool BestFit() const { return bestFit_; }
    void SetBestFit(bool value) { bestFit_ = value; }
    int MinSize() const { return minSize_; }
    int MaxSize() const { return maxSize_; }
    void SetBestFitRange(int minSize, int maxSize);

    // The size the text is drawn at: the font size, or with best fit the largest size in range
    // whose layout fits the rectangle (the minimum when none does).
    int ResolvedFontSize() const;
    float PreferredWidth() const;
    float PreferredHeight() const;

    static const TextMeasurer& Measurer();
    // Null goes back to the monospace estimate.
    static void SetMeasurer(std::shared_ptr<const TextMeasurer> measurer);

private:
    Vector2 MeasureAt(int size, float maxWidth) const;

    std::string text_;
    std::shared_ptr<const Font> font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
};

}  // namespace engine
