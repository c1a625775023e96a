// Measures laid-out text for layout and best fit. Real glyph metrics arrive with the font
// renderer, which installs its measurer; until then `MonospaceTextMeasurer` estimates every
// character as half the font size wide and a line as the font size times the line spacing.
#pragma once

#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {

struct TextMeasureSettings {
    float fontSize = 14.0f;
    float lineSpacing = 1.0f;
    bool wrap = true;
    float maxWidth = 0.0f;  // used when wrapping; 0 or less means no limit
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width and height of the text as it would be laid out.
    virtual Vector2 Measure(std::string_view utf8, const TextMeasureSettings& settings) const = 0;
};

class MonospaceTextMeasurer final : public TextMeasurer {
public:
    Vector2 Measure(std::string_view utf8, const TextMeasureSettings& settings) const override;
};

}  // namespace engine
