// A cache of rasterized glyphs packed into RGBA pages (white with the glyph's coverage as
// alpha), so a text draws from one texture. Glyphs are keyed by face, whole pixel size and code
// point and packed in shelves; a full page opens the next one. A page's version counts the glyphs
// added to it, and `ChangedRows` tells a renderer which rows to upload since the version it holds.
// A text whose size changes every frame (a scale animation) asks for `AnimatedSize`, a coarse
// size ladder, so the frames of the animation share glyphs. `NextFrame` frees pages no glyph was
// taken from for a while; a freed slot is reused by the next page with a new generation.
// Fresh memory costs a page fault per few kilobytes on first touch, which made the frame that
// opened a page a slow one: once the page being filled is half full, `NextFrame` clears the next
// page's pixels a slice per frame, and a freed page's memory is kept for that (one spare at most).
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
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
    std::vector<std::uint8_t> rgba;              // empty while the slot is free
    std::uint64_t version = 0;                   // glyphs written in this generation
    std::uint64_t generation = 0;                // changes when the slot is freed or reused
    std::uint64_t lastUse = 0;                   // the atlas frame a glyph was last taken from it
    std::vector<std::pair<int, int>> glyphRows;  // rows [top, end) of each glyph, in writing order

    // Rows [first, end) holding every glyph written after `sinceVersion`; empty when none was.
    std::pair<int, int> ChangedRows(std::uint64_t sinceVersion) const;
};

class GlyphAtlas {
public:
    // Frames a page may go without a glyph taken from it before it is freed.
    static constexpr std::uint64_t IdleFramesBeforeEviction = 600;

    explicit GlyphAtlas(int pageSize = 512);

    // Rasterizes on first use, at `pixelSize` rounded to whole pixels.
    const AtlasGlyph& Get(const FontFace& face, float pixelSize, char32_t codePoint);
    int PageSize() const { return pageSize_; }
    const std::vector<AtlasPage>& Pages() const { return pages_; }
    std::size_t GlyphCount() const { return glyphs_.size(); }

    // Whole pixels as `Get` rounds them.
    static int RasterSize(float pixelSize);
    // The smallest size of a ladder of about 12% steps (whole pixels up to 8) not below
    // `pixelSize`, for drawing scaled down while a size keeps changing.
    static int AnimatedSize(float pixelSize);

    // Advances the atlas clock and frees the pages idle for longer than the limit. Glyphs handed
    // out before stay valid only when their page was kept. Also clears a slice of the next page.
    void NextFrame();
    // Rows of the next page `NextFrame` clears per frame.
    int SpareRowsPerFrame() const { return std::max(1, pageSize_ / 8); }
    // The next page's pixels (white, no coverage) once all of them are cleared; null before.
    const std::vector<std::uint8_t>* ReadySparePage() const;
    std::uint64_t Frame() const { return frame_; }

    // The atlas the renderers share.
    static GlyphAtlas& Shared();

private:
    using Key = std::tuple<std::uint64_t, int, char32_t>;
    void OpenPage();
    void FreePage(std::size_t index);
    // Clears up to `rows` more rows of the spare page, allocating it first when needed.
    void PrepareSpare(int rows);
    std::size_t PageBytes() const;

    int pageSize_;
    std::vector<AtlasPage> pages_;
    std::map<Key, AtlasGlyph> glyphs_;
    int current_ = -1;  // the page being filled
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t generations_ = 0;
    // The next page's pixels, cleared row by row up to its size; its capacity is the memory kept.
    std::vector<std::uint8_t> spare_;
    std::vector<std::uint8_t> blankRow_;
};

}  // namespace engine
