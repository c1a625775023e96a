/*
 * Packs glyph bitmaps into square pages and remembers where each one landed. Get looks up the key
 * and, on a miss, rasterizes, finds room on the current shelf, the next shelf or a new page,
 * copies the coverage and stores the entry. NextFrame moves the clock that Get stamps on pages,
 * frees idle ones and fills the spare buffer that OpenPage later swaps in. Idle time and spare
 * rows are both counted in calls of NextFrame, so it belongs once in each frame.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of a glyph's filtered edge
}

std::pair<int, int> AtlasPage::ChangedRows(std::uint64_t sinceVersion) const {
    // Entry i of glyphRows belongs to version i + 1, so a renderer holding version 3 of 5 needs
    // entries 3 and 4; with rows [1, 20) and [30, 45) the result is [1, 45), gap included.
    if (sinceVersion >= glyphRows.size()) {
        return {0, 0};
    }
    int first = glyphRows[sinceVersion].first;
    int end = first;
    for (std::size_t i = sinceVersion; i < glyphRows.size(); ++i) {
        first = std::min(first, glyphRows[i].first);
        end = std::max(end, glyphRows[i].second);
    }
    return {first, end};
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(64, pageSize)) {}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

int GlyphAtlas::RasterSize(float pixelSize) {
    return std::max(1, static_cast<int>(std::lround(pixelSize)));
}

int GlyphAtlas::AnimatedSize(float pixelSize) {
    if (!(pixelSize > 8.0f)) {
        return RasterSize(std::max(pixelSize, 0.0f));
    }
    int size = 8;
    while (static_cast<float>(size) < pixelSize && size < 4096) {
        // The ladder runs 8, 9, 11, 13, 15, 17, 20 and on, so a request for 12 gives 13.
        size = std::max(size + 1, static_cast<int>(std::ceil(static_cast<float>(size) * 1.125f)));
    }
    return size;
}

std::size_t GlyphAtlas::PageBytes() const {
    return static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_) * 4;
}

void GlyphAtlas::PrepareSpare(int rows) {
    if (blankRow_.empty()) {
        blankRow_.resize(static_cast<std::size_t>(pageSize_) * 4);
        for (std::size_t i = 0; i < blankRow_.size(); i += 4) {
            blankRow_[i] = blankRow_[i + 1] = blankRow_[i + 2] = 255;
        }
    }
    // Reserving touches nothing; each row appended faults in only its own memory.
    spare_.reserve(PageBytes());
    for (int row = 0; row < rows && spare_.size() < PageBytes(); ++row) {
        spare_.insert(spare_.end(), blankRow_.begin(), blankRow_.end());
    }
}

const std::vector<std::uint8_t>* GlyphAtlas::ReadySparePage() const {
    return spare_.size() == PageBytes() ? &spare_ : nullptr;
}

void GlyphAtlas::OpenPage() {
    // A free slot is taken before the list grows; slots are never removed, because
    // AtlasGlyph::page is an index into the list.
    std::size_t slot = pages_.size();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].rgba.empty()) {
            slot = i;
            break;
        }
    }
    if (slot == pages_.size()) {
        pages_.emplace_back();
    }
    AtlasPage& page = pages_[slot];
    // Clears whatever rows NextFrame has not reached yet, so the page is complete even when it is
    // needed early.
    PrepareSpare(pageSize_);
    page.rgba.swap(spare_);
    spare_.clear();
    page.version = 0;
    page.generation = ++generations_;
    page.lastUse = frame_;
    page.glyphRows.clear();
    current_ = static_cast<int>(slot);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

void GlyphAtlas::FreePage(std::size_t index) {
    // The page's glyphs leave the map first, so the next Get rasterizes them again instead of
    // pointing into a freed slot.
    for (auto it = glyphs_.begin(); it != glyphs_.end();) {
        if (it->second.page == static_cast<int>(index)) {
            it = glyphs_.erase(it);
        } else {
            ++it;
        }
    }
    AtlasPage& page = pages_[index];
    if (spare_.capacity() < PageBytes()) {
        spare_.swap(page.rgba);  // memory already faulted in, cleared again before it is used
        spare_.clear();
    }
    std::vector<std::uint8_t>().swap(page.rgba);
    std::vector<std::pair<int, int>>().swap(page.glyphRows);
    page.version = 0;
    page.generation = ++generations_;
    if (current_ == static_cast<int>(index)) {
        current_ = -1;
    }
}

void GlyphAtlas::NextFrame() {
    ++frame_;
    bool anyPage = false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        // A page last used in frame 100 survives frame 700 and is freed in frame 701.
        if (!pages_[i].rgba.empty() && frame_ - pages_[i].lastUse > IdleFramesBeforeEviction) {
            FreePage(i);
        }
        anyPage = anyPage || !pages_[i].rgba.empty();
    }
    if (!anyPage) {
        std::vector<std::uint8_t>().swap(spare_);  // nothing left to draw: give the memory back
    } else if (current_ >= 0 && shelfY_ >= pageSize_ / 2) {
        // A 512-pixel page clears 64 rows per call, so an empty spare is ready after 8 calls.
        PrepareSpare(SpareRowsPerFrame());
    }
}

const AtlasGlyph& GlyphAtlas::Get(const FontFace& face, float pixelSize, char32_t codePoint) {
    int size = RasterSize(pixelSize);
    Key key{face.Id(), size, codePoint};
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) {
        if (found->second.page >= 0) {
            pages_[static_cast<std::size_t>(found->second.page)].lastUse = frame_;
        }
        return found->second;
    }
    GlyphBitmap bitmap = face.Rasterize(codePoint, static_cast<float>(size));
    AtlasGlyph glyph;
    // An oversized glyph is cropped to the page less its padding; the copy below still steps
    // through the source by bitmap.width.
    glyph.width = std::min(bitmap.width, pageSize_ - 2 * kPadding);
    glyph.height = std::min(bitmap.height, pageSize_ - 2 * kPadding);
    glyph.offsetX = bitmap.offsetX;
    glyph.offsetY = bitmap.offsetY;
    if (glyph.width > 0 && glyph.height > 0) {
        if (current_ < 0) {
            OpenPage();
        }
        // On a 512-pixel page with shelfX_ at 500, a glyph 12 wide needs 500 + 12 + 1 = 513 and
        // starts a new shelf.
        if (shelfX_ + glyph.width + kPadding > pageSize_) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_;
            shelfHeight_ = 0;
        }
        if (shelfY_ + glyph.height + kPadding > pageSize_) {
            OpenPage();
        }
        int x = shelfX_ + kPadding;
        int y = shelfY_ + kPadding;
        // Fetched only now, because OpenPage can grow pages_ and move its elements.
        AtlasPage& page = pages_[static_cast<std::size_t>(current_)];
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
        // version and the length of glyphRows must rise together; ChangedRows uses one as an index
        // into the other.
        ++page.version;
        page.glyphRows.emplace_back(y, y + glyph.height);
        page.lastUse = frame_;
        float inv = 1.0f / static_cast<float>(pageSize_);
        glyph.page = current_;
        glyph.uv = Rect(static_cast<float>(x) * inv, static_cast<float>(y) * inv,
                        static_cast<float>(glyph.width) * inv, static_cast<float>(glyph.height) * inv);
        shelfX_ += glyph.width + kPadding;
        shelfHeight_ = std::max(shelfHeight_, glyph.height + kPadding);
    }
    // References into a std::map survive later insertions, so the returned glyph stays valid until
    // FreePage erases it.
    return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
