/*
 * Paints sample textures pixel by pixel from formulas, without reading image files. Each public
 * method takes a cleared texture from Blank, tests shapes in normalised coordinates and writes
 * colours through Put. Later shapes overwrite earlier ones, so the order of the tests is the
 * drawing order.
 */
#include "game/sample/SampleArt.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetTypes.h"

namespace game {

using engine::Color;
using engine::Texture2D;

namespace {

std::shared_ptr<Texture2D> Blank(int w, int h, const char* name) {
    auto t = std::make_shared<Texture2D>();
    t->SetName(name);
    t->width = w;
    t->height = h;
    // Four zero bytes per pixel make the texture fully transparent, so pixels that are never
    // painted stay see-through.
    t->rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    return t;
}

// Rows are stored one after another, and x and y must lie inside the texture because the index is
// not checked. Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128.
void Put(Texture2D& t, int x, int y, Color c) {
    std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
    t.rgba[i] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
    t.rgba[i + 1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
    t.rgba[i + 2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    t.rgba[i + 3] = static_cast<std::uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Hill(float x, float base, float amplitude, float frequency, float phase) {
    return base + amplitude * std::sin(x * frequency + phase);
}

}  // namespace

std::shared_ptr<Texture2D> SampleArt::Picture() {
    auto t = Blank(PictureWidth, PictureHeight, "SamplePicture");
    const Color skyTop{0.35f, 0.6f, 0.95f};
    const Color skyLow{0.75f, 0.88f, 1.0f};
    const Color farHill{0.45f, 0.7f, 0.45f};
    const Color nearHill{0.3f, 0.58f, 0.28f};
    const Color meadow{0.42f, 0.68f, 0.3f};
    const Color pond{0.25f, 0.45f, 0.75f};
    for (int y = 0; y < PictureHeight; ++y) {
        float v = static_cast<float>(y) / PictureHeight;  // 0 at the top
        for (int x = 0; x < PictureWidth; ++x) {
            float u = static_cast<float>(x) / PictureWidth;
            // The far hill's edge is never lower than 0.42 + 0.03 = 0.45, so the gradient ends
            // where the sky is last visible.
            Color c = Color::Lerp(skyTop, skyLow, v / 0.45f);
            float sunDx = u - 0.75f;
            float sunDy = (v - 0.12f) * 2.0f;
            // The radius is about 0.063 of the width but, as sunDy is doubled, only about 0.032 of
            // the height.
            if (sunDx * sunDx + sunDy * sunDy < 0.004f) {
                c = Color{1.0f, 0.9f, 0.4f};
            }
            if (v > Hill(u, 0.42f, 0.03f, 9.0f, 0.5f)) {
                c = farHill;
            }
            if (v > Hill(u, 0.5f, 0.04f, 6.0f, 2.0f)) {
                c = nearHill;
            }
            if (v > 0.58f) {
                // Meadow with soft stripes, darker towards the bottom.
                float stripe = 0.04f * std::sin(u * 40.0f + v * 25.0f);
                // Without the stripe, brightness falls from 1.05 at v = 0.58 to about 0.8 at the
                // bottom.
                c = meadow * (1.05f - (v - 0.58f) * 0.6f + stripe);
                // Keeps the meadow opaque whatever the brightness factor did to alpha.
                c.a = 1.0f;
            }
            float pdx = (u - 0.3f) * 1.4f;
            float pdy = v - 0.8f;
            if (pdx * pdx + pdy * pdy * 6.0f < 0.012f) {
                c = pond;
            }
            // A few trees on the near hill: trunk and round crown.
            for (float tx : {0.12f, 0.55f, 0.88f}) {
                // These must be the near hill's own numbers, or the trees would float above its
                // edge or sink below it.
                float ty = Hill(tx, 0.5f, 0.04f, 6.0f, 2.0f);
                if (std::fabs(u - tx) < 0.008f && v > ty - 0.03f && v < ty + 0.01f) {
                    c = Color{0.45f, 0.3f, 0.15f};
                }
                float cdx = (u - tx) * 2.0f;
                float cdy = v - (ty - 0.045f);
                // The crown reaches from 0.07 to 0.02 above the hill line, so it covers the top of
                // the trunk, which ends at 0.03.
                if (cdx * cdx + cdy * cdy * 4.0f < 0.0025f) {
                    c = Color{0.2f, 0.45f, 0.2f};
                }
            }
            Put(*t, x, y, c);
        }
    }
    return t;
}

std::shared_ptr<Texture2D> SampleArt::Pet(Color body) {
    auto t = Blank(PetSize, PetSize, "SamplePet");
    const float half = PetSize / 2.0f;
    Color dark = body * 0.45f;
    dark.a = 1.0f;
    for (int y = 0; y < PetSize; ++y) {
        for (int x = 0; x < PetSize; ++x) {
            // The half pixel samples pixel centres, which keeps the left and right halves
            // symmetrical.
            float px = (static_cast<float>(x) + 0.5f - half) / half;  // -1..1, y down
            float py = (static_cast<float>(y) + 0.5f - half) / half;
            float r = std::sqrt(px * px + py * py);
            bool ear = false;
            for (float ex : {-0.55f, 0.55f}) {
                float dx = px - ex;
                float dy = py + 0.62f;
                // Each ear has radius 0.3 and its centre about 0.83 from the middle, so it sticks
                // out beyond the head's 0.78.
                ear |= dx * dx + dy * dy < 0.09f;
            }
            if (r < 0.78f || ear) {
                // The dark rim starts at 0.72, so the parts of the ears outside the head are dark
                // too.
                Color c = r > 0.72f ? dark : body;
                for (float ex : {-0.28f, 0.28f}) {
                    float dx = px - ex;
                    float dy = py + 0.22f;
                    if (dx * dx + dy * dy < 0.012f) {
                        c = Color{0.1f, 0.1f, 0.12f};
                    }
                }
                Put(*t, x, y, c);
            }
        }
    }
    return t;
}

std::shared_ptr<Texture2D> SampleArt::Spark() {
    constexpr int size = 16;
    auto t = Blank(size, size, "SampleSpark");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - size / 2.0f) / (size / 2.0f);
            float dy = (static_cast<float>(y) + 0.5f - size / 2.0f) / (size / 2.0f);
            // Alpha fades with distance: the four middle pixels lie about 0.09 from the centre and
            // get 0.91, while the corners, at about 1.33, are clamped to 0.
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            Put(*t, x, y, Color{1, 1, 1, a});
        }
    }
    return t;
}

}  // namespace game
