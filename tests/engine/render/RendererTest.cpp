// Draws with the offscreen backend and reads the pixels back: flips into screen space, texture
// sampling, tint, blending order, batching and clipping.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/OffscreenRenderer.h"

namespace engine {
namespace {

// Channels are widened from bytes to int, so expected values can be written as plain numbers and
// compared without wrapping.
struct Rgba {
    int r, g, b, a;
};

// The buffer holds the top row first with four bytes per pixel, while callers count y from the
// bottom, so the row is flipped here. In a 64 x 32 output, (4, 4) lies in row 32 - 1 - 4 = 27 and
// starts at byte (27 * 64 + 4) * 4 = 6928. There is no range check: x and y must lie inside the
// output.
Rgba PixelAt(const std::vector<std::uint8_t>& pixels, int width, int height, int x, int yFromBottom) {
    std::size_t i = (static_cast<std::size_t>(height - 1 - yFromBottom) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                    4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

// Compares red, green and blue only; the alpha in the expected values takes no part. The tolerance
// leaves room for rounding in blending and tinting.
void ExpectNear(Rgba actual, Rgba expected, int tolerance = 3) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST(OffscreenRenderer, DrawsInBottomLeftSpaceWithLaterDrawsOnTop) {
    OffscreenRenderer renderer(64, 32);
    ASSERT_EQ(renderer.OutputSize(), (Vector2Int{64, 32}));
    renderer.BeginFrame(Color::Black());
    renderer.DrawQuad(0, Rect(0, 0, 32, 16), Color::Red());           // bottom-left quarter
    // Covers x 16 to 47, so it overlaps the red quad at x 16 to 31 and lies on plain black beyond
    // that.
    renderer.DrawQuad(0, Rect(16, 0, 32, 16), Color(0, 0, 1, 0.5f));  // half-transparent over it
    renderer.EndFrame();
    auto pixels = renderer.ReadPixels();
    ExpectNear(PixelAt(pixels, 64, 32, 4, 4), {255, 0, 0, 255});
    // Half of red 255 stays and half of blue 255 is added, so both come to about 128. At x = 40
    // the same blue lies over black and leaves only its own 128.
    ExpectNear(PixelAt(pixels, 64, 32, 20, 4), {128, 0, 128, 255}, 4);  // blended
    ExpectNear(PixelAt(pixels, 64, 32, 40, 4), {0, 0, 128, 255}, 4);
    // y = 28 is above both quads. It is row 3 of the buffer, so drawing with the vertical flip
    // left out would put red here.
    ExpectNear(PixelAt(pixels, 64, 32, 4, 28), {0, 0, 0, 255});  // top row untouched
}

TEST(OffscreenRenderer, SamplesTexturesTopRowFirstAndTints) {
    OffscreenRenderer renderer(16, 16);
    // 1 x 4 texture: white on top, green below.
    std::array<std::uint8_t, 16> pixels{255, 255, 255, 255, 255, 255, 255, 255,
                                        0,   255, 0,   255, 0,   255, 0,   255};
    // Nearest filtering keeps the border between white and green sharp. With four texels over 16
    // rows each texel fills four rows, so the sampled pixels sit well inside one colour.
    TextureHandle texture = renderer.CreateTexture(1, 4, pixels, TextureFilter::Nearest);
    ASSERT_NE(texture, 0u);
    EXPECT_EQ(renderer.TextureSize(texture), (Vector2Int{1, 4}));
    renderer.BeginFrame(Color::Black());
    renderer.DrawQuad(texture, Rect(0, 0, 16, 16), Color(1, 0.5f, 1, 1));
    renderer.EndFrame();
    auto out = renderer.ReadPixels();
    // y = 12 is row 3 from the top and falls in texel 3 / 4 = 0, which is white; y = 3 is row 12
    // and falls in texel 3, which is green. The tint halves only the green channel, from 255 to
    // 128.
    ExpectNear(PixelAt(out, 16, 16, 8, 12), {255, 128, 255, 255}, 4);  // top: white tinted
    ExpectNear(PixelAt(out, 16, 16, 8, 3), {0, 128, 0, 255}, 4);       // bottom: green tinted

    std::array<std::uint8_t, 16> blue{0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The handle stays the same while its pixels change. The next frame reads the pixel that was
    // tinted white before, so a stale copy of the old texels would show up.
    renderer.UpdateTexture(texture, blue);
    renderer.BeginFrame(Color::Black());
    renderer.DrawQuad(texture, Rect(0, 0, 16, 16), Color::White());
    renderer.EndFrame();
    ExpectNear(PixelAt(renderer.ReadPixels(), 16, 16, 8, 12), {0, 0, 255, 255});
}

// A plain-colour quad is drawn as a fill; it must give the very bytes of a white texel tinted by
// that colour, opaque or not, over any background.
TEST(OffscreenRenderer, AFillMatchesATintedWhiteTextureByteForByte) {
    OffscreenRenderer renderer(24, 8);
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    const TextureHandle texture = renderer.CreateTexture(1, 1, white, TextureFilter::Nearest);
    ASSERT_NE(texture, 0u);
    // Both runs share every call but the handle: 0 takes the fill path, the 1 x 1 white texture
    // takes the sampling path.
    auto draw = [&](TextureHandle with) {
        renderer.BeginFrame(Color(0.2f, 0.6f, 0.9f, 1));
        renderer.DrawQuad(0, Rect(0, 0, 12, 8), Color(0.9f, 0.1f, 0.3f, 1));  // an opaque background half
        // An opaque colour, a translucent one, one with almost no alpha and one with none. Each is
        // drawn over the result of the one before, so a rounding difference in one blend can carry
        // into the next. The quad spans x 4 to 19 and so crosses from the background half onto the
        // clear colour at x = 12.
        for (const Color& colour : {Color(1, 0.5f, 0.25f, 1), Color(0.3f, 0.7f, 0.1f, 0.45f),
                                    Color(0, 0, 1, 0.01f), Color(1, 1, 1, 0)}) {
            renderer.DrawQuad(with, Rect(4, 0, 16, 8), colour);
        }
        renderer.EndFrame();
        return renderer.ReadPixels();
    };
    // Whole buffers are compared without tolerance, alpha included.
    EXPECT_EQ(draw(0), draw(texture));
}

TEST(OffscreenRenderer, BatchesSameTextureAndSplitsOnChange) {
    OffscreenRenderer renderer(32, 32);
    std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    TextureHandle a = renderer.CreateTexture(1, 1, white);
    TextureHandle b = renderer.CreateTexture(1, 1, white);
    // Triangles (not axis-aligned quads, which the offscreen backend blits directly).
    auto triangle = [&](TextureHandle texture, float x) {
        const RenderVertex v[3] = {{{x, 0}, Color::White(), {0, 1}},
                                   {{x + 1, 2}, Color::White(), {1, 0}},
                                   {{x + 2, 0}, Color::White(), {1, 1}}};
        const std::uint32_t i[3] = {0, 1, 2};
        renderer.DrawTriangles(texture, v, i);
    };
    renderer.BeginFrame(Color::Black());
    for (int i = 0; i < 10; ++i) {
        triangle(a, static_cast<float>(i));
    }
    triangle(b, 0);
    triangle(a, 4);
    renderer.SetClipRect(std::nullopt);  // unchanged clip: the batch goes on
    triangle(a, 6);
    renderer.DrawQuad(a, Rect(0, 10, 4, 4), Color::White());  // one direct blit
    renderer.EndFrame();
    // The ten triangles with texture a form one batch, b starts the second, and going back to a
    // starts the third, which the unchanged clip does not split. The direct blit counts as the
    // fourth, although it uses a too.
    EXPECT_EQ(renderer.LastFrameBatches(), 4);
}

TEST(OffscreenRenderer, ClipRectLimitsDrawingAndEmptyClipHidesAll) {
    OffscreenRenderer renderer(32, 32);
    renderer.BeginFrame(Color::Black());
    // The clip is given in the same bottom-left space as the quads: it lets through x 0 to 15 and
    // y 0 to 7 only.
    renderer.SetClipRect(Rect(0, 0, 16, 8));
    renderer.DrawQuad(0, Rect(0, 0, 32, 32), Color::Green());
    // A clip of zero size hides everything, unlike std::nullopt, which lifts the limit. If the two
    // were confused, red would cover the green checked at (4, 4).
    renderer.SetClipRect(Rect(20, 20, 0, 0));
    renderer.DrawQuad(0, Rect(0, 0, 32, 32), Color::Red());
    renderer.SetClipRect(std::nullopt);
    renderer.EndFrame();
    auto out = renderer.ReadPixels();
    ExpectNear(PixelAt(out, 32, 32, 4, 4), {0, 255, 0, 255});
    // One pixel to the right of the first clip and one above it, so that both of its limits are
    // checked.
    ExpectNear(PixelAt(out, 32, 32, 20, 4), {0, 0, 0, 255});
    ExpectNear(PixelAt(out, 32, 32, 4, 20), {0, 0, 0, 255});
}

TEST(OffscreenRenderer, LargeTexturedQuadsAcrossTheEdgesDrawSafely) {
    // Magnified large textures and quads far past the output once crashed the software path.
    OffscreenRenderer renderer(540, 1200);
    std::vector<std::uint8_t> pixels(512 * 1024 * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // Red 200 with full alpha; green and blue keep the zero they were filled with.
        pixels[i] = 200;
        pixels[i + 3] = 255;
    }
    TextureHandle texture = renderer.CreateTexture(512, 1024, pixels);
    for (float size : {520.0f, 800.0f, 5000.0f, 1e6f}) {
        renderer.BeginFrame(Color::Black());
        // Each quad is centred on (270, 600), the pixel read below. Size 520 gives x 10 to 530 and
        // y 80 to 1120, which still fits the output; the larger sizes run past its edges, up to a
        // million pixels wide.
        renderer.DrawQuad(texture, Rect(270 - size / 2, 600 - size, size, size * 2), Color::White());
        renderer.EndFrame();
        auto out = renderer.ReadPixels();
        ExpectNear(PixelAt(out, 540, 1200, 270, 600), {200, 0, 0, 255});
    }
}

TEST(OffscreenRenderer, RejectsBadInput) {
    OffscreenRenderer renderer(8, 8);
    std::array<std::uint8_t, 4> onePixel{};
    // A 2 x 2 texture needs 16 bytes and gets 4. Failure is reported as handle 0, the value that
    // means "no texture" when drawing.
    EXPECT_EQ(renderer.CreateTexture(2, 2, onePixel), 0u);
    renderer.BeginFrame(Color::Black());
    const RenderVertex vertices[3] = {
        {{0, 0}, Color::White(), {}}, {{8, 0}, Color::White(), {}}, {{0, 8}, Color::White(), {}}};
    // Index 7 points past the three vertices. The whole draw is dropped rather than just that
    // corner, hence no batch in the frame.
    const std::uint32_t badIndices[3] = {0, 1, 7};
    renderer.DrawTriangles(0, vertices, badIndices);
    renderer.EndFrame();
    EXPECT_EQ(renderer.LastFrameBatches(), 0);
    EXPECT_THROW(OffscreenRenderer(0, 8), ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace engine
