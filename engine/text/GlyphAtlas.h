// A cache of rasterized glyphs packed into RGBA pages (white with the glyph's coverage as
// alpha), so a text draws from one texture. Glyphs are keyed by face, whole pixel size and code
// point and packed in shelves; a full page opens the next one. A page's version changes when
// glyphs are added so the renderer knows to upload it again.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/text/FontFace.h"

namespace engine {

struct AtlasGlyph {
    int page = -1;  // -1: nothing to draw (a space)
    Rect uv;        // within the page, 0..1, y from the top
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
};

struct AtlasPage {
    std::vector<std::uint8_t> rgba;
    std::uint64_t version = 0;
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024);

    // Rasterizes on first use.
    const AtlasGlyph& Get(const FontFace& face, float pixelSize, char32_t codePoint);
    int PageSize() const { return pageSize_; }
    const std::vector<AtlasPage>& Pages() const { return pages_; }
    std::size_t GlyphCount() const { return glyphs_.size(); }
    // The atlas the renderers share.
    static GlyphAtlas& Shared();

private:
    using Key = std::tuple<std::uint64_t, int, char32_t>;
    void NewPage();

    int pageSize_;
    std::vector<AtlasPage> pages_;
    std::map<Key, AtlasGlyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

}  // namespace engine
