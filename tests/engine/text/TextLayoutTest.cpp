// Text measurement and layout with the real DejaVu face: widths add up with kerning, wrapping
// breaks at spaces (and inside over-long words), alignment places lines in the box, bad input
// stays safe, and glyphs land in the atlas once; the atlas reports the rows it wrote, frees idle
// pages for reuse and keeps its size ladder for animated texts; a page cleared ahead of need, in
// memory a freed page left, holds exactly what a fresh page holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    std::shared_ptr<FontFace> face = FontFace::Default();
    // Sets only the font size and leaves the rest at its defaults, so each test changes just what
    // it is about.
    TextLayoutSettings Settings(float size = 20.0f) {
        TextLayoutSettings s;
        s.fontSize = size;
        return s;
    }
};

TEST_F(TextLayoutTest, MeasuresSingleLinesWithKerningAndScale) {
    auto s = Settings();
    Vector2 hello = TextLayout::Measure(*face, "Hello", s);
    EXPECT_GT(hello.x, 30.0f);
    EXPECT_LT(hello.x, 80.0f);
    FontMetrics m = face->Metrics(20.0f);
    // A single line is as tall as ascent plus descent, with no extra gap between lines added.
    EXPECT_NEAR(hello.y, m.ascent + m.descent, 0.01f);
    // Kerning pulls "AV" closer than the two advances.
    float advances = face->Advance(U'A', 20.0f) + face->Advance(U'V', 20.0f);
    EXPECT_LT(TextLayout::Measure(*face, "AV", s).x, advances);
    // Twice the size, twice the width.
    EXPECT_NEAR(TextLayout::Measure(*face, "Hello", Settings(40.0f)).x, hello.x * 2, 0.5f);
    EXPECT_EQ(TextLayout::Measure(*face, "", s).x, 0.0f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksLongWords) {
    auto s = Settings();
    float one = TextLayout::Measure(*face, "word", s).x;
    // Room for two words and the space between them, but not for three, so four words make two
    // lines.
    s.maxWidth = one * 2.5f;
    auto layout = TextLayout::Layout(*face, "word word word word", s);
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_LE(layout.size.x, s.maxWidth);
    // With wrapping off, maxWidth no longer breaks the line, although it is still set.
    s.wrap = false;
    EXPECT_EQ(TextLayout::Layout(*face, "word word word word", s).lineCount, 1);
    s.wrap = true;
    // Now a single word is too wide and there is no space to break at, so it must be split between
    // letters.
    s.maxWidth = one * 0.6f;
    auto broken = TextLayout::Layout(*face, "word", s);
    EXPECT_GE(broken.lineCount, 2);
    EXPECT_EQ(broken.glyphs.size(), 4u);  // nothing lost at the break
    // Three line feeds make four lines: the empty one between b and c counts as well.
    EXPECT_EQ(TextLayout::Layout(*face, "a\nb\n\nc", Settings()).lineCount, 4);
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
    auto s = Settings();
    s.boxSize = {300, 100};
    float width = TextLayout::Measure(*face, "Hi", s).x;
    // x is the expected left edge of the line and top its upper edge, both measured from the top
    // left of the box.
    struct Case {
        HorizontalAlignment h;
        VerticalAlignment v;
        float x;
        float top;
    };
    float height = TextLayout::Measure(*face, "Hi", s).y;
    float ascent = face->Metrics(20).ascent;
    for (Case c :
         {Case{HorizontalAlignment::Left, VerticalAlignment::Top, 0, 0},
          Case{HorizontalAlignment::Center, VerticalAlignment::Middle, (300 - width) / 2, (100 - height) / 2},
          Case{HorizontalAlignment::Right, VerticalAlignment::Bottom, 300 - width, 100 - height}}) {
        s.horizontal = c.h;
        s.vertical = c.v;
        auto layout = TextLayout::Layout(*face, "Hi", s);
        ASSERT_EQ(layout.glyphs.size(), 2u);
        EXPECT_NEAR(layout.glyphs[0].pen.x, c.x, 0.01f);
        // The pen sits on the baseline and y grows downwards, so the ascent is added to the top of
        // the line.
        EXPECT_NEAR(layout.glyphs[0].pen.y, c.top + ascent, 0.01f);
    }
}

TEST_F(TextLayoutTest, DecodesUtf8AndReplacesInvalidBytes) {
    // Eight bytes make four code points: one byte for a, two for U+00E9, four for U+1F600, and FF,
    // which can never occur in UTF-8 and becomes U+FFFD.
    auto points = TextLayout::Decode("a\xC3\xA9\xF0\x9F\x98\x80\xFF");
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[1], U'\u00E9');
    EXPECT_EQ(points[2], U'\U0001F600');
    EXPECT_EQ(points[3], U'\uFFFD');
    // Text made of invalid bytes alone still takes up width, because the replacement characters
    // are laid out like others.
    EXPECT_GT(TextLayout::Measure(*face, "\xFF\xFE", Settings()).x, 0.0f);
}

TEST_F(TextLayoutTest, RejectsFilesThatAreNotFonts) {
    // Bytes that are no font give a FormatException, whether too few or merely without a font's
    // structure; a path that cannot be read gives an IOException.
    EXPECT_THROW(FontFace::FromBytes({1, 2, 3}), FormatException);
    EXPECT_THROW(FontFace::FromBytes(std::vector<std::uint8_t>(64, 0)), FormatException);
    EXPECT_THROW(FontFace::FromFile("/nonexistent/font.ttf"), IOException);
}

TEST_F(TextLayoutTest, AtlasRasterizesEachGlyphOnceAndOpensPagesWhenFull) {
    GlyphAtlas atlas(64);
    // The reference is used again after further Get calls, so the entry has to stay in place while
    // others are added.
    const AtlasGlyph& a = atlas.Get(*face, 20, U'A');
    ASSERT_EQ(a.page, 0);
    EXPECT_GT(a.width, 5);
    auto version = atlas.Pages()[0].version;
    atlas.Get(*face, 20, U'A');
    // An unchanged version shows that the second request wrote nothing to the page.
    EXPECT_EQ(atlas.Pages()[0].version, version);
    // A space has no pixels, so it takes no room on a page and reports -1 instead.
    EXPECT_EQ(atlas.Get(*face, 20, U' ').page, -1);
    // Some coverage was written at the glyph's place.
    int x = static_cast<int>(a.uv.x * 64);
    int y = static_cast<int>(a.uv.y * 64);
    int covered = 0;
    for (int row = 0; row < a.height; ++row) {
        for (int column = 0; column < a.width; ++column) {
            // Reads the alpha byte, the fourth of each pixel, and counts those more than half
            // covered. Row 2, column 5 of the page is byte (2 * 64 + 5) * 4 + 3 = 535.
            covered +=
                atlas.Pages()[0]
                    .rgba[(static_cast<std::size_t>(y + row) * 64 + static_cast<std::size_t>(x + column)) *
                              4 +
                          3] > 128;
        }
    }
    EXPECT_GT(covered, 10);
    for (char32_t c = U'B'; c <= U'Z'; ++c) {
        atlas.Get(*face, 20, c);
    }
    EXPECT_GT(atlas.Pages().size(), 1u);
}

TEST_F(TextLayoutTest, AtlasReportsTheRowsWrittenSinceAVersion) {
    GlyphAtlas atlas(64);
    atlas.Get(*face, 14, U'A');
    const AtlasPage& page = atlas.Pages()[0];
    std::uint64_t uploaded = page.version;
    // Nothing has been written since the current version, so the range is empty. The second number
    // is one past the last changed row.
    EXPECT_EQ(page.ChangedRows(uploaded), (std::pair<int, int>{0, 0}));
    std::vector<AtlasGlyph> added;
    for (char32_t c : {U'g', U'T', U'q', U'W', U'j'}) {
        added.push_back(atlas.Get(*face, 14, c));
    }
    // All added glyphs must be on page 0, or their rows could not be compared with that page's
    // range.
    ASSERT_EQ(atlas.Pages().size(), 1u);
    auto [first, end] = page.ChangedRows(uploaded);
    for (const AtlasGlyph& glyph : added) {
        // Rounded rather than truncated, since a product just below a whole number would otherwise
        // give the row above.
        int top = static_cast<int>(std::lround(glyph.uv.y * 64));
        EXPECT_LE(first, top);
        EXPECT_GE(end, top + glyph.height);
    }
    EXPECT_LT(end - first, 64);  // not the whole page
}

TEST_F(TextLayoutTest, AtlasFreesIdlePagesAndReusesTheirSlots) {
    GlyphAtlas atlas(64);
    // Stops with the letter that no longer fits and opens page 1, so page 0 is filled by the
    // earlier ones.
    for (char32_t c = U'A'; atlas.Pages().size() < 2; ++c) {
        atlas.Get(*face, 20, c);
    }
    std::uint64_t firstGeneration = atlas.Pages()[0].generation;
    const AtlasGlyph kept = atlas.Get(*face, 20, U'0');
    ASSERT_EQ(kept.page, 1);
    // Runs one frame more than the limit. Nothing asks for a glyph of page 0 in that time, while
    // the digit keeps page 1 alive.
    for (std::uint64_t i = 0; i <= GlyphAtlas::IdleFramesBeforeEviction; ++i) {
        atlas.Get(*face, 20, U'0');  // page 1 stays in use
        atlas.NextFrame();
    }
    EXPECT_TRUE(atlas.Pages()[0].rgba.empty());
    // The new generation tells holders of the old page that its content is no longer the one they
    // knew.
    EXPECT_NE(atlas.Pages()[0].generation, firstGeneration);
    EXPECT_FALSE(atlas.Pages()[1].rgba.empty());
    EXPECT_EQ(atlas.Get(*face, 20, U'0').uv.x, kept.uv.x);
    // Glyphs of the freed page are rasterized again; a new page takes the free slot.
    std::size_t glyphs = atlas.GlyphCount();
    int page = atlas.Get(*face, 20, U'A').page;
    // The count grows by one, so the entry for A had been dropped along with its page.
    EXPECT_EQ(atlas.GlyphCount(), glyphs + 1);
    // A may still fit on page 1, so more letters are added until one opens a new page in slot 0.
    for (char32_t c = U'a'; page != 0 && c <= U'z'; ++c) {
        page = atlas.Get(*face, 20, c).page;
    }
    EXPECT_EQ(page, 0);
    EXPECT_EQ(atlas.Pages().size(), 2u);
    EXPECT_FALSE(atlas.Pages()[0].rgba.empty());
}

TEST_F(TextLayoutTest, AtlasClearsTheNextPageAheadInTheMemoryOfAFreedPage) {
    // Small glyphs fill a page slowly, which leaves many frames for clearing the spare.
    constexpr int Size = 8;
    GlyphAtlas atlas(64);
    char32_t next = U'!';
    while (atlas.Pages().size() < 2) {
        atlas.Get(*face, Size, next++);
    }
    // next was already moved on after the last request, so the glyph that opened page 1 is one
    // before it.
    const char32_t inUse = next - 1;  // the first glyph of page 1
    // Kept only to compare addresses later; it is never read through, as the page gives its memory
    // up.
    const std::uint8_t* freedMemory = atlas.Pages()[0].rgba.data();
    for (std::uint64_t i = 0; i <= GlyphAtlas::IdleFramesBeforeEviction; ++i) {
        atlas.Get(*face, Size, inUse);
        atlas.NextFrame();
    }
    ASSERT_TRUE(atlas.Pages()[0].rgba.empty());
    EXPECT_EQ(atlas.ReadySparePage(), nullptr);  // page 1 is not half full yet

    // One glyph per frame: the spare is cleared a slice per frame before page 1 runs out.
    for (int frame = 0; frame < 200 && atlas.ReadySparePage() == nullptr; ++frame) {
        // If page 1 ran out before the spare was ready, the glyph would land elsewhere and end the
        // test here.
        ASSERT_EQ(atlas.Get(*face, Size, next++).page, 1);
        atlas.NextFrame();
    }
    const std::vector<std::uint8_t>* spare = atlas.ReadySparePage();
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->data(), freedMemory);
    std::vector<char32_t> onNewPage;
    for (int i = 0; i < 200 && onNewPage.size() < 20; ++i) {
        char32_t c = next++;
        // Glyphs that still fit on page 1 are passed over; only those on the reused page 0 are
        // noted, in the order they were placed.
        if (atlas.Get(*face, Size, c).page == 0) {
            onNewPage.push_back(c);
        }
    }
    ASSERT_EQ(onNewPage.size(), 20u);
    EXPECT_EQ(atlas.Pages()[0].rgba.data(), freedMemory);

    GlyphAtlas fresh(64);
    for (char32_t c : onNewPage) {
        ASSERT_EQ(fresh.Get(*face, Size, c).page, 0);
    }
    // The same glyphs in the same order take the same places, so any pixel left from the freed
    // page would make the two differ.
    EXPECT_TRUE(atlas.Pages()[0].rgba == fresh.Pages()[0].rgba);
}

TEST_F(TextLayoutTest, AnimatedSizesClimbALadderAtOrAboveTheSize) {
    int distinct = 0;
    int last = 0;
    // Quarters are exact in binary, so the loop reaches 64 itself without drift.
    for (float size = 0.5f; size <= 64.0f; size += 0.25f) {
        int step = GlyphAtlas::AnimatedSize(size);
        // Up to 8 the nearest whole size is enough, so 7.25 may give 7. Above that the step must
        // not be smaller than the size, so 8.25 needs at least 9 and glyphs are not scaled up.
        EXPECT_GE(static_cast<float>(step), size <= 8.0f ? std::round(size) : size) << size;
        // Limits the overshoot to an eighth plus one: size 40 may give at most 46.
        EXPECT_LE(static_cast<float>(step), std::max(1.0f, size * 1.125f + 1.0f)) << size;
        EXPECT_GE(step, last);
        // Steps never go down, so counting the changes counts the distinct sizes.
        distinct += step != last ? 1 : 0;
        last = step;
    }
    EXPECT_LT(distinct, 30);  // against 64 whole sizes
}

}  // namespace
}  // namespace engine
