// The offscreen backend: SDL's software renderer drawing into a memory surface. It needs no
// display, so tests, `--screenshot` runs and benchmarks use it; its frames can be read back or
// saved as PNG.
#pragma once

#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class OffscreenRenderer final : public SdlRenderer {
public:
    // Throws InvalidOperationException when the surface or renderer cannot be made.
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer() override;

    // Writes the last frame as PNG; false (with an error logged) when the file cannot be written.
    bool SavePng(const std::string& path);

protected:
    // Axis-aligned sprites, images and untextured fills are blitted here with nearest sampling,
    // tint and alpha: SDL's software path blends a scaled copy several times slower. The blit reads
    // the texture's own pixels (a software texture is a surface, locked in place): no copy is kept.
    bool TryDrawDirect(TextureHandle texture, const DirectQuad& quad) override;

private:
    SDL_Surface* surface_ = nullptr;
};

// Writes RGBA rows (top first) as a PNG file; false when it cannot.
bool WritePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
