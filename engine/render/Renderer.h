// The drawing interface the engine's frame composition talks to. Everything is drawn as textured
// triangles in output pixels with the origin at the bottom-left (the engine's screen space); a
// backend flips to its own space. Textures are uploaded once and named by handle; handle 0 is
// "no texture" and draws plain colour. A clip rectangle restricts drawing (masks).
//
// Two backends exist: `OffscreenRenderer` (SDL's software renderer on a memory surface, no display
// needed; tests, screenshots, benchmarks) and the window's renderer from engine/platform. Both
// share `SdlRenderer`, so they draw the same frame.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector2Int.h"

namespace engine {

using TextureHandle = std::uint32_t;

struct RenderVertex {
    Vector2 position;  // output pixels, origin bottom-left
    Color color = Color::White();
    Vector2 uv;  // 0..1 over the texture, v = 0 at the texture's top row
};

enum class TextureFilter { Nearest, Linear };

class Renderer {
public:
    virtual ~Renderer() = default;

    // Size of the output in pixels.
    virtual Vector2Int OutputSize() const = 0;

    // Pixels are RGBA, 8 bits per channel, top row first. Returns 0 when the upload fails.
    virtual TextureHandle CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                        TextureFilter filter = TextureFilter::Linear) = 0;
    // Replaces all pixels of a texture of the same size.
    virtual void UpdateTexture(TextureHandle texture, std::span<const std::uint8_t> rgba) = 0;
    // Replaces rows [firstRow, endRow) only; `rgba` holds all of the texture's pixels. Backends
    // that cannot upload a part replace everything.
    virtual void UpdateTextureRows(TextureHandle texture, int firstRow, int endRow,
                                   std::span<const std::uint8_t> rgba) {
        (void)firstRow;
        (void)endRow;
        UpdateTexture(texture, rgba);
    }
    virtual void DestroyTexture(TextureHandle texture) = 0;
    virtual Vector2Int TextureSize(TextureHandle texture) const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Draws indexed triangles; consecutive calls with the same texture and clip are batched.
    virtual void DrawTriangles(TextureHandle texture, std::span<const RenderVertex> vertices,
                               std::span<const std::uint32_t> indices) = 0;
    // Restricts later draws to a rectangle in output pixels (origin bottom-left); none lifts it.
    virtual void SetClipRect(std::optional<Rect> clip) = 0;
    virtual void EndFrame() = 0;

    // The finished frame as RGBA rows, top row first.
    virtual std::vector<std::uint8_t> ReadPixels() = 0;

    // Draw calls the backend issued in the last finished frame (one per batch or direct blit).
    virtual int LastFrameBatches() const = 0;

    // Convenience: an axis-aligned quad over `rect`, with the whole texture or a part of it.
    void DrawQuad(TextureHandle texture, const Rect& rect, Color color, const Rect& uv = Rect(0, 0, 1, 1));
};

}  // namespace engine
