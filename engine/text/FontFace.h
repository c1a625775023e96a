// One TrueType font read with stb_truetype: metrics at a pixel size, kerning and glyph bitmaps.
// Sizes are the em size in pixels, so a 20 px font lays out like 20 px type elsewhere. The
// engine's default face is DejaVu Sans from the system font folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;                     // from the pen position to the bitmap's left edge
    int offsetY = 0;                     // from the baseline to the bitmap's top row, negative above it
    std::vector<std::uint8_t> coverage;  // one byte per pixel, top row first
};

struct FontMetrics {
    float ascent = 0;   // above the baseline, positive
    float descent = 0;  // below the baseline, positive
    float lineGap = 0;
    float LineHeight() const { return ascent + descent + lineGap; }
};

class FontFace {
public:
    static constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws FormatException when the bytes are not a TrueType font.
    static std::shared_ptr<FontFace> FromBytes(std::vector<std::uint8_t> bytes, std::string name = "font");
    // Throws IOException when the file cannot be read, FormatException when it is no font.
    static std::shared_ptr<FontFace> FromFile(const std::string& path);
    // DejaVu Sans, read once; throws as FromFile when it is missing.
    static std::shared_ptr<FontFace> Default();

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Name() const { return name_; }
    // Unique for the run, so caches never mistake a new face for a freed one at the same address.
    std::uint64_t Id() const { return id_; }
    FontMetrics Metrics(float pixelSize) const;
    float Advance(char32_t codePoint, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    bool HasGlyph(char32_t codePoint) const;
    GlyphBitmap Rasterize(char32_t codePoint, float pixelSize) const;

private:
    FontFace() = default;
    float Scale(float pixelSize) const;
    int GlyphIndex(char32_t codePoint) const;

    struct Info;
    std::uint64_t id_ = 0;
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    std::unique_ptr<Info> info_;
};

}  // namespace engine
