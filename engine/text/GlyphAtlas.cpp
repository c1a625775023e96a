#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of a glyph's filtered edge
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(64, pageSize)) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::NewPage() {
    AtlasPage page;
    page.rgba.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_) * 4, 0);
    for (std::size_t i = 0; i < page.rgba.size(); i += 4) {
        page.rgba[i] = page.rgba[i + 1] = page.rgba[i + 2] = 255;
    }
    pages_.push_back(std::move(page));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

const AtlasGlyph& GlyphAtlas::Get(const FontFace& face, float pixelSize, char32_t codePoint) {
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    Key key{face.Id(), size, codePoint};
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) {
        return found->second;
    }
    GlyphBitmap bitmap = face.Rasterize(codePoint, static_cast<float>(size));
    AtlasGlyph glyph;
    glyph.width = std::min(bitmap.width, pageSize_ - 2 * kPadding);
    glyph.height = std::min(bitmap.height, pageSize_ - 2 * kPadding);
    glyph.offsetX = bitmap.offsetX;
    glyph.offsetY = bitmap.offsetY;
    if (glyph.width > 0 && glyph.height > 0) {
        if (pages_.empty()) {
            NewPage();
        }
        if (shelfX_ + glyph.width + kPadding > pageSize_) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_;
            shelfHeight_ = 0;
        }
        if (shelfY_ + glyph.height + kPadding > pageSize_) {
            NewPage();
        }
        int x = shelfX_ + kPadding;
        int y = shelfY_ + kPadding;
        AtlasPage& page = pages_.back();
        for (int row = 0; row < glyph.height; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                std::size_t target =
                    (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(pageSize_) +
                     static_cast<std::size_t>(x + column)) *
                    4;
                page.rgba[target + 3] =
                    bitmap.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width) +
                                    static_cast<std::size_t>(column)];
            }
        }
        ++page.version;
        float inv = 1.0f / static_cast<float>(pageSize_);
        glyph.page = static_cast<int>(pages_.size()) - 1;
        glyph.uv = Rect(static_cast<float>(x) * inv, static_cast<float>(y) * inv,
                        static_cast<float>(glyph.width) * inv, static_cast<float>(glyph.height) * inv);
        shelfX_ += glyph.width + kPadding;
        shelfHeight_ = std::max(shelfHeight_, glyph.height + kPadding);
    }
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
