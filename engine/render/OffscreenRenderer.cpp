/*
 * Draws into a memory surface through SDL's software renderer, with a shortcut that writes
 * axis-aligned quads straight into the surface's bytes. The shortcut clips the quad to a pixel
 * range, then either fills each row with one colour or maps columns and rows to texels and blends
 * them in 8-bit integer arithmetic. Both routes share the same surface, so queued drawing is
 * flushed before bytes are written directly. Finished frames are read back and written as PNG.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {

// One row of a direct blit: texels picked by column, tinted unless `Plain`, blended over the row.
// The untinted case is its own loop so its code does not hang on how the compiler splits them.
template <bool Plain>
[[gnu::always_inline]] inline void BlendRow(std::uint8_t* to, const std::uint8_t* from, const int* columns,
                                            int count, unsigned tr, unsigned tg, unsigned tb, unsigned ta) {
    for (int i = 0; i < count; ++i, to += 4) {
        const std::uint8_t* s = from + static_cast<std::size_t>(columns[i]) * 4;
        // Adding 127 before dividing by 255 rounds to the nearest integer: alpha 128 under tint
        // alpha 128 is (16384 + 127) / 255 = 64.
        unsigned a = Plain ? s[3] : (s[3] * ta + 127) / 255;
        if (a == 0) {
            continue;
        }
        unsigned r = Plain ? s[0] : (s[0] * tr + 127) / 255;
        unsigned g = Plain ? s[1] : (s[1] * tg + 127) / 255;
        unsigned b = Plain ? s[2] : (s[2] * tb + 127) / 255;
        // An opaque texel replaces the pixel, which gives the same bytes as the blend below with
        // inv = 0 but without its divisions.
        if (a == 255) {
            to[0] = static_cast<std::uint8_t>(r);
            to[1] = static_cast<std::uint8_t>(g);
            to[2] = static_cast<std::uint8_t>(b);
            to[3] = 255;
            continue;
        }
        // Colour is not premultiplied, so it is weighted by alpha here: red 200 at alpha 128 over
        // red 100 gives (25600 + 12700 + 127) / 255 = 150.
        unsigned inv = 255 - a;
        to[0] = static_cast<std::uint8_t>((r * a + to[0] * inv + 127) / 255);
        to[1] = static_cast<std::uint8_t>((g * a + to[1] * inv + 127) / 255);
        to[2] = static_cast<std::uint8_t>((b * a + to[2] * inv + 127) / 255);
        // Coverage adds up and cannot pass 255: over an opaque pixel the second term is exactly
        // inv, and a + inv is 255.
        to[3] = static_cast<std::uint8_t>(a + (to[3] * inv + 127) / 255);
    }
}

// One row of a fill with a constant colour; the same arithmetic as a blend of a white texel
// tinted by that colour, without a texel to fetch per pixel.
[[gnu::always_inline]] inline void FillRow(std::uint8_t* to, int count, unsigned r, unsigned g, unsigned b,
                                           unsigned a) {
    if (a == 255) {
        const std::uint8_t colour[4] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                        static_cast<std::uint8_t>(b), 255};
        for (int i = 0; i < count; ++i, to += 4) {
            std::memcpy(to, colour, 4);
        }
        return;
    }
    const unsigned inv = 255 - a;
    // The source's share and the rounding term are the same for the whole row, so they are
    // computed once. Keep them in step with BlendRow, or fills and tinted white texels would
    // differ.
    const unsigned ra = r * a + 127;
    const unsigned ga = g * a + 127;
    const unsigned ba = b * a + 127;
    for (int i = 0; i < count; ++i, to += 4) {
        to[0] = static_cast<std::uint8_t>((ra + to[0] * inv) / 255);
        to[1] = static_cast<std::uint8_t>((ga + to[1] * inv) / 255);
        to[2] = static_cast<std::uint8_t>((ba + to[2] * inv) / 255);
        to[3] = static_cast<std::uint8_t>(a + (to[3] * inv + 127) / 255);
    }
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeException(
            fmt::format("Failed to create offscreen renderer '{}x{}': size must be positive", width, height),
            "width");
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is what the row
    // loops assume when they index bytes 0 to 3.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_ == nullptr) {
        throw InvalidOperationException(
            fmt::format("Failed to create offscreen surface '{}x{}': {}", width, height, SDL_GetError()));
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    if (renderer == nullptr) {
        // The destructor does not run when a constructor throws, so the surface has to be freed
        // here.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        throw InvalidOperationException(
            fmt::format("Failed to create software renderer '{}x{}': {}", width, height, SDL_GetError()));
    }
    Attach(renderer);
    MakeLockableTextures();
}

OffscreenRenderer::~OffscreenRenderer() {
    ReleaseAll();
    // The surface goes last because the software renderer was created over it and draws into its
    // memory.
    SDL_FreeSurface(surface_);
}

// Aligned so the speed of the blit's inner loops does not hang on the code placed before it (a shift
// of 48 bytes cost the 300-sprite frame about a quarter).
__attribute__((aligned(64))) bool OffscreenRenderer::TryDrawDirect(TextureHandle texture,
                                                                   const DirectQuad& quad) {
    // False means nothing of this quad was drawn, because the texture has no native counterpart or
    // could not be locked. True also covers a quad that is clipped away or fully transparent. The
    // 1 x 1 size is a placeholder until NativeTexture fills in the real one.
    int width = 1;
    int height = 1;
    SDL_Texture* native = nullptr;
    if (texture != 0) {
        native = NativeTexture(texture, width, height);
        if (native == nullptr) {
            return false;
        }
    }
    // The pixel range is half-open, x0 to x1 - 1 and y0 to y1 - 1; it starts as the whole surface
    // and each step below can only shrink it.
    int x0 = 0;
    int y0 = 0;
    int x1 = surface_->w;
    int y1 = surface_->h;
    if (const auto& clip = CurrentClip()) {
        x0 = std::max(x0, clip->x);
        y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->w);
        y1 = std::min(y1, clip->y + clip->h);
    }
    // Pixels whose centres lie inside the quad.
    x0 = std::max(x0, static_cast<int>(std::ceil(quad.left - 0.5f)));
    // Subtracting one half and rounding up finds the first pixel whose centre is at or past an
    // edge. A quad from 1.5 to 3.5 covers pixels 1 and 2; pixel 3, centred on 3.5, belongs to a
    // neighbour starting there, so quads that share an edge neither overlap nor leave a gap.
    x1 = std::min(x1, static_cast<int>(std::ceil(quad.right - 0.5f)));
    y0 = std::max(y0, static_cast<int>(std::ceil(quad.top - 0.5f)));
    y1 = std::min(y1, static_cast<int>(std::ceil(quad.bottom - 0.5f)));
    // Past this test the quad has a positive width and height, so the divisions for du and dv
    // below cannot be by zero.
    if (x0 >= x1 || y0 >= y1) {
        return true;
    }
    // The code below writes to the surface at once, so drawing queued earlier has to land first or
    // it would cover this quad.
    FlushAll();
    if (native == nullptr) {
        // An untextured quad is a fill with its colour.
        if (quad.a == 0) {
            // FillRow would write every byte back unchanged here, since (127 + to * 255) / 255 is
            // just to.
            return true;
        }
        if (SDL_MUSTLOCK(surface_)) {
            SDL_LockSurface(surface_);
        }
        for (int y = y0; y < y1; ++y) {
            // Rows are found by the pitch, in bytes, because a surface may pad its rows beyond
            // width * 4.
            auto* to = static_cast<std::uint8_t*>(surface_->pixels) +
                       static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch) +
                       static_cast<std::size_t>(x0) * 4;
            FillRow(to, x1 - x0, quad.r, quad.g, quad.b, quad.a);
        }
        if (SDL_MUSTLOCK(surface_)) {
            SDL_UnlockSurface(surface_);
        }
        return true;
    }
    // Textures are read in place, as the renderer keeps them.
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(native, nullptr, &locked, &pitch) != 0) {
        return false;
    }
    const auto* texels = static_cast<const std::uint8_t*>(locked);
    if (SDL_MUSTLOCK(surface_)) {
        SDL_LockSurface(surface_);
    }
    // The quad is axis-aligned, so a column maps to the same texel column in every row; the table
    // is worked out once and reused.
    std::vector<int> columns(static_cast<std::size_t>(x1 - x0));
    float du = (quad.u1 - quad.u0) / (quad.right - quad.left);
    for (int x = x0; x < x1; ++x) {
        // Sampled at the pixel's centre: for a quad from 10 to 20 showing u 0 to 1 of a 5-wide
        // texture, pixel 13 gets u = 0.35, then 1.75, so texel 1. Coordinates outside 0 to 1
        // repeat the edge texel, and u1 below u0 mirrors the image.
        float u = quad.u0 + (static_cast<float>(x) + 0.5f - quad.left) * du;
        columns[static_cast<std::size_t>(x - x0)] =
            std::clamp(static_cast<int>(std::floor(u * static_cast<float>(width))), 0, width - 1);
    }
    float dv = (quad.v1 - quad.v0) / (quad.bottom - quad.top);
    const unsigned tr = quad.r;
    const unsigned tg = quad.g;
    const unsigned tb = quad.b;
    const unsigned ta = quad.a;
    // A tint of 255 in every channel changes nothing, as (s * 255 + 127) / 255 is s, so the
    // untinted loop gives the same result with less work.
    const bool plain = tr == 255 && tg == 255 && tb == 255 && ta == 255;
    for (int y = y0; y < y1; ++y) {
        float v = quad.v0 + (static_cast<float>(y) + 0.5f - quad.top) * dv;
        int row = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(height))), 0, height - 1);
        const std::uint8_t* from = texels + static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch);
        auto* to = static_cast<std::uint8_t*>(surface_->pixels) +
                   static_cast<std::size_t>(y) * static_cast<std::size_t>(surface_->pitch) +
                   static_cast<std::size_t>(x0) * 4;
        if (plain) {
            BlendRow<true>(to, from, columns.data(), x1 - x0, tr, tg, tb, ta);
        } else {
            BlendRow<false>(to, from, columns.data(), x1 - x0, tr, tg, tb, ta);
        }
    }
    if (SDL_MUSTLOCK(surface_)) {
        SDL_UnlockSurface(surface_);
    }
    // Reached by every path that locked the texture, as there is no return between the lock and
    // here.
    SDL_UnlockTexture(native);
    return true;
}

bool OffscreenRenderer::SavePng(const std::string& path) {
    Vector2Int size = OutputSize();
    return WritePng(path, size.x, size.y, ReadPixels());
}

bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    // The PNG writer gets a bare pointer and reads height rows of width * 4 bytes, so a short
    // buffer must be turned away first. A longer one is accepted and its tail ignored.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Error(
            fmt::format("Failed to write PNG '{}': pixel data does not match {}x{}", path, width, height));
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        Log::Error(fmt::format("Failed to write PNG '{}': the file could not be written", path));
        return false;
    }
    return true;
}

}  // namespace engine
