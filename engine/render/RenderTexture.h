// A render target on the CPU: a width x height grid of RGBA pixels in one of three formats
// (8 bits per channel, half or full float), linear or sRGB. Values are kept at the precision of
// the format, so a half target rounds like one would. Temporary targets come from a small pool
// so that multi-pass work (the distance-field generator) does not reallocate every pass; one
// target may be "active", the target the read-back takes its pixels from.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

class Texture2D;

enum class RenderTextureFormat { RGBA8, RGBAHalf, RGBAFloat };

class RenderTexture {
public:
    // Throws ArgumentOutOfRangeException for a size below 1 or above 16384.
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::RGBA8,
                  bool sRGB = false);

    int Width() const { return width_; }
    int Height() const { return height_; }
    RenderTextureFormat Format() const { return format_; }
    bool IsSRGB() const { return sRGB_; }

    // Pixel (0, 0) is the top-left. Reads outside clamp to the edge; writes outside are ignored.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    const std::vector<Color>& GetPixels() const { return pixels_; }
    // Throws ArgumentException when the count is not width x height.
    void SetPixels(const std::vector<Color>& pixels);
    void Clear(Color color);
    // Nearest texel at a normalized point (v = 0 at the top), clamped.
    Color Sample(Vector2 uv) const;

    // A pooled target of that shape, cleared to transparent black.
    static std::shared_ptr<RenderTexture> GetTemporary(
        int width, int height, RenderTextureFormat format = RenderTextureFormat::RGBA8, bool sRGB = false);
    static void ReleaseTemporary(std::shared_ptr<RenderTexture> texture);
    static RenderTexture* Active();
    static void SetActive(RenderTexture* texture);
    // Empties the pool and the active target (tests, shutdown).
    static void ResetPool();

private:
    Color Store(Color color) const;

    int width_;
    int height_;
    RenderTextureFormat format_;
    bool sRGB_;
    std::vector<Color> pixels_;
};

// Rounds to the nearest half-precision value (overflow becomes infinity).
float ToHalfPrecision(float value);
// The active target's pixels (or one target's) as a new 8-bit texture.
std::shared_ptr<Texture2D> ReadPixels(const RenderTexture& source);

}  // namespace engine
