#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/assets/AssetTypes.h"
#include "engine/base/Exceptions.h"

namespace engine {

namespace {

constexpr int kMaxSize = 16384;
constexpr std::size_t kPoolLimit = 16;

struct Pool {
    std::vector<std::shared_ptr<RenderTexture>> free;
    RenderTexture* active = nullptr;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

float ToByteValue(float v) {
    return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

}  // namespace

float ToHalfPrecision(float value) {
    if (std::isnan(value) || value == 0.0f) {
        return value;
    }
    float magnitude = std::fabs(value);
    if (magnitude >= 65520.0f) {  // rounds past the largest half, 65504
        return std::copysign(std::numeric_limits<float>::infinity(), value);
    }
    int exponent = 0;
    std::frexp(magnitude, &exponent);  // magnitude = m * 2^exponent, m in [0.5, 1)
    // 11 significant bits for normal halves; below 2^-14 the step is fixed at 2^-24.
    int step = std::max(exponent - 11, -24);
    float rounded = std::ldexp(std::nearbyint(std::ldexp(magnitude, -step)), step);
    return std::copysign(rounded, value);
}

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format, bool sRGB)
    : width_(width), height_(height), format_(format), sRGB_(sRGB) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        throw ArgumentOutOfRangeException(
            fmt::format("Failed to create render texture '{}x{}': each side must be 1 to {}", width, height,
                        kMaxSize),
            "width");
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color::Clear());
}

Color RenderTexture::Store(Color c) const {
    switch (format_) {
        case RenderTextureFormat::RGBA8:
            return {ToByteValue(c.r), ToByteValue(c.g), ToByteValue(c.b), ToByteValue(c.a)};
        case RenderTextureFormat::RGBAHalf:
            return {ToHalfPrecision(c.r), ToHalfPrecision(c.g), ToHalfPrecision(c.b), ToHalfPrecision(c.a)};
        case RenderTextureFormat::RGBAFloat:
            return c;
    }
    return c;
}

Color RenderTexture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                   static_cast<std::size_t>(x)];
}

void RenderTexture::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] =
        Store(color);
}

void RenderTexture::SetPixels(const std::vector<Color>& pixels) {
    if (pixels.size() != pixels_.size()) {
        throw ArgumentException(
            fmt::format("Failed to set pixels of '{}x{}': got {} pixels", width_, height_, pixels.size()),
            "pixels");
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels_[i] = Store(pixels[i]);
    }
}

void RenderTexture::Clear(Color color) {
    std::fill(pixels_.begin(), pixels_.end(), Store(color));
}

Color RenderTexture::Sample(Vector2 uv) const {
    int x = static_cast<int>(std::floor(uv.x * static_cast<float>(width_)));
    int y = static_cast<int>(std::floor(uv.y * static_cast<float>(height_)));
    return GetPixel(x, y);
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, RenderTextureFormat format,
                                                           bool sRGB) {
    auto& pool = ThePool();
    for (auto it = pool.free.begin(); it != pool.free.end(); ++it) {
        const RenderTexture& t = **it;
        if (t.width_ == width && t.height_ == height && t.format_ == format && t.sRGB_ == sRGB) {
            auto texture = *it;
            pool.free.erase(it);
            texture->Clear(Color::Clear());
            return texture;
        }
    }
    return std::make_shared<RenderTexture>(width, height, format, sRGB);
}

void RenderTexture::ReleaseTemporary(std::shared_ptr<RenderTexture> texture) {
    auto& pool = ThePool();
    if (!texture) {
        return;
    }
    if (pool.active == texture.get()) {
        pool.active = nullptr;
    }
    if (std::find(pool.free.begin(), pool.free.end(), texture) != pool.free.end()) {
        return;  // released twice: keep one entry so two callers never share it
    }
    if (pool.free.size() >= kPoolLimit) {
        pool.free.erase(pool.free.begin());
    }
    pool.free.push_back(std::move(texture));
}

RenderTexture* RenderTexture::Active() {
    return ThePool().active;
}

void RenderTexture::SetActive(RenderTexture* texture) {
    ThePool().active = texture;
}

void RenderTexture::ResetPool() {
    ThePool().free.clear();
    ThePool().active = nullptr;
}

std::shared_ptr<Texture2D> ReadPixels(const RenderTexture& source) {
    auto texture = std::make_shared<Texture2D>();
    texture->width = source.Width();
    texture->height = source.Height();
    texture->rgba.resize(static_cast<std::size_t>(source.Width()) *
                         static_cast<std::size_t>(source.Height()) * 4);
    std::size_t i = 0;
    for (const Color& c : source.GetPixels()) {
        for (float channel : {c.r, c.g, c.b, c.a}) {
            texture->rgba[i++] =
                static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
        }
    }
    return texture;
}

}  // namespace engine
