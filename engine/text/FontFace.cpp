/*
 * Wraps stb_truetype, compiled here with static linkage, around a font held in memory. FromFile
 * and Default both end in FromBytes, which sets up the stb font record once; after that the query
 * methods only read it. Lengths come back in font units and are multiplied by Scale to give
 * pixels.
 */
#include "engine/text/FontFace.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

struct FontFace::Info {
    stbtt_fontinfo font{};
};

// Info must be a complete type where unique_ptr deletes it, so the destructor cannot be defaulted
// in the header.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    std::shared_ptr<FontFace> face(new FontFace());
    static std::atomic<std::uint64_t> nextId{1};
    face->id_ = nextId++;
    face->name_ = std::move(name);
    // The stb font record keeps a pointer into this buffer, so bytes_ must be filled before
    // stbtt_InitFont and stay unchanged as long as the face lives.
    face->bytes_ = std::move(bytes);
    face->info_ = std::make_unique<Info>();
    // stb_truetype trusts the tables it reads; the checks here keep a truncated or foreign file out.
    int offset = face->bytes_.size() >= 12 ? stbtt_GetFontOffsetForIndex(face->bytes_.data(), 0) : -1;
    if (offset < 0 || stbtt_InitFont(&face->info_->font, face->bytes_.data(), offset) == 0) {
        throw FormatException(fmt::format("Failed to read font '{}': not a TrueType font", face->name_));
    }
    return face;
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IOException(fmt::format("Failed to open font '{}': the file cannot be read", path));
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(std::move(bytes), path);
}

std::shared_ptr<FontFace> FontFace::Default() {
    static std::mutex mutex;
    static std::shared_ptr<FontFace> face;
    // The lock covers the load too, so two first callers cannot both read the file. If FromFile
    // throws, face stays null and the next call tries again.
    std::lock_guard lock(mutex);
    if (!face) {
        face = FromFile(DefaultFontPath);
    }
    return face;
}

float FontFace::Scale(float pixelSize) const {
    // Maps the em square, not ascent to descent, to pixelSize: with 2048 units per em and 20 px,
    // an advance of 1024 units becomes 10 px.
    return stbtt_ScaleForMappingEmToPixels(&info_->font, pixelSize);
}

int FontFace::GlyphIndex(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint));
}

FontMetrics FontFace::Metrics(float pixelSize) const {
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&info_->font, &ascent, &descent, &lineGap);
    float scale = Scale(pixelSize);
    // stb reports a descent below the baseline as a negative number; the sign is turned so that
    // LineHeight can add it.
    return {static_cast<float>(ascent) * scale, static_cast<float>(-descent) * scale,
            static_cast<float>(lineGap) * scale};
}

float FontFace::Advance(char32_t codePoint, float pixelSize) const {
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, GlyphIndex(codePoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float FontFace::Kerning(char32_t left, char32_t right, float pixelSize) const {
    int kern = stbtt_GetGlyphKernAdvance(&info_->font, GlyphIndex(left), GlyphIndex(right));
    return static_cast<float>(kern) * Scale(pixelSize);
}

bool FontFace::HasGlyph(char32_t codePoint) const {
    // Glyph index 0 is what stb returns for a code point the font does not map.
    return GlyphIndex(codePoint) != 0;
}

GlyphBitmap FontFace::Rasterize(char32_t codePoint, float pixelSize) const {
    GlyphBitmap glyph;
    float scale = Scale(pixelSize);
    int glyphIndex = GlyphIndex(codePoint);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&info_->font, glyphIndex, scale, scale, &x0, &y0, &x1, &y1);
    glyph.offsetX = x0;
    glyph.offsetY = y0;
    glyph.width = x1 - x0;
    glyph.height = y1 - y0;
    if (glyph.width <= 0 || glyph.height <= 0) {
        glyph.width = 0;
        glyph.height = 0;
        return glyph;
    }
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
    // The stride equals the width, so rows lie in coverage without gaps.
    stbtt_MakeGlyphBitmap(&info_->font, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale,
                          scale, glyphIndex);
    return glyph;
}

}  // namespace engine
