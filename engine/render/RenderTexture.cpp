/*
 * Stores CPU render targets as float colours, rounding each value on the way in to what the
 * target's format can hold, so reads need no conversion. Targets can be borrowed from a
 * process-wide pool and handed back, and that pool also records which one is active. Reading back
 * converts the stored colours to bytes in a new 8-bit texture. The pool has no lock, so calls that
 * touch it must not run at the same time on several threads.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include <fmt/format.h>

#include "engine/assets/AssetTypes.h"
#include "engine/base/Exceptions.h"

namespace engine {

namespace {

constexpr int kMaxSize = 16384;
// Limits idle targets only; those handed out are not in the list and do not count.
constexpr std::size_t kPoolLimit = 16;

struct Pool {
    // Idle targets, the longest-waiting first. The active pointer below does not own its target.
    std::vector<std::shared_ptr<RenderTexture>> free;
    RenderTexture* active = nullptr;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

// The 256 values an 8-bit channel holds, k / 255 exactly as the division gives them.
const float* ByteValues() {
    // Built on the first call and kept for the rest of the run.
    static const auto table = [] {
        std::array<float, 256> values{};
        for (int k = 0; k < 256; ++k) {
            values[static_cast<std::size_t>(k)] = static_cast<float>(k) / 255.0f;
        }
        return values;
    }();
    return table.data();
}

// For example 0.5 becomes 127.5 + 0.5 = 128 and is stored as 128 / 255, about 0.502. The clamp
// keeps the index within 0 to 255.
float ToByteValue(float v) {
    // Non-negative after the clamp, so adding one half and truncating rounds like std::round.
    return ByteValues()[static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)];
}

inline float RoundToHalf(float value) {
    // On the float's bits: render targets round every stored channel, so this runs per pixel.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The sign is set aside so that the rounding works on magnitudes alone and treats both signs
    // alike.
    const std::uint32_t sign = bits & 0x80000000u;
    std::uint32_t magnitude = bits & 0x7fffffffu;
    if (magnitude == 0u || bits == 0x3f800000u) {
        return value;  // 0 and 1, the seeds and markers of multi-pass work, are halves already
    }
    if (magnitude >= 0x7f800000u) {
        return value;  // infinity or NaN
    }
    if (magnitude >= 0x477ff000u) {  // 65520 and above round past the largest half, 65504
        return std::copysign(std::numeric_limits<float>::infinity(), value);
    }
    float rounded = 0.0f;
    if (magnitude < 0x38800000u) {
        // Below 2^-14 the step is fixed at 2^-24, the spacing of floats just above one half:
        // adding and taking away one half rounds to it, ties to even.
        float m = 0.0f;
        std::memcpy(&m, &magnitude, sizeof m);
        // The rounding happens in the addition itself: 0.75 * 2^-24 comes out as 2^-24 and 0.25 *
        // 2^-24 as 0. It needs single-precision evaluation, and a compiler mode that simplifies
        // the expression to m would undo it.
        rounded = (m + 0.5f) - 0.5f;
    } else {
        // 11 significant bits: round the 13 low mantissa bits away, ties to even.
        magnitude += 0x0fffu + ((magnitude >> 13) & 1u);
        // The addition above carries into the kept bits when the dropped 13 exceed 0x1000, or
        // equal it while the lowest kept bit is 1. For a tie that is 0x1000 + 0x0fff + 1 = 0x2000,
        // a carry; with an even kept bit it stops at 0x1fff. A carry out of the mantissa raises
        // the exponent, which is the right next value.
        magnitude &= ~0x1fffu;
        std::memcpy(&rounded, &magnitude, sizeof rounded);
    }
    std::uint32_t out = 0;
    std::memcpy(&out, &rounded, sizeof out);
    // A negative value too small for a half therefore becomes negative zero.
    out |= sign;
    std::memcpy(&rounded, &out, sizeof rounded);
    return rounded;
}

}  // namespace

float ToHalfPrecision(float value) {
    return RoundToHalf(value);
}

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format, bool sRGB)
    : width_(width), height_(height), format_(format), sRGB_(sRGB) {
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        throw ArgumentOutOfRangeException(
            fmt::format("Failed to create render texture '{}x{}': each side must be 1 to {}", width, height,
                        kMaxSize),
            "width");
    }
    // Zero is exact in all three formats, so the fill can skip Store.
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color::Clear());
}

// SetPixel and Clear convert through here, while SetPixels repeats the same conversions in its own
// loops; a change to one has to be made in the other.
Color RenderTexture::Store(Color c) const {
    switch (format_) {
        case RenderTextureFormat::RGBA8:
            return {ToByteValue(c.r), ToByteValue(c.g), ToByteValue(c.b), ToByteValue(c.a)};
        case RenderTextureFormat::RGBAHalf:
            return {RoundToHalf(c.r), RoundToHalf(c.g), RoundToHalf(c.b), RoundToHalf(c.a)};
        case RenderTextureFormat::RGBAFloat:
            return c;
    }
    return c;
}

Color RenderTexture::GetPixel(int x, int y) const {
    // The constructor keeps both sides at 1 or more, so the clamp's upper bound is never below its
    // lower one.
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
    // One loop per format: whole-target passes store every pixel through here.
    switch (format_) {
        case RenderTextureFormat::RGBA8:
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const Color& c = pixels[i];
                pixels_[i] = {ToByteValue(c.r), ToByteValue(c.g), ToByteValue(c.b), ToByteValue(c.a)};
            }
            break;
        case RenderTextureFormat::RGBAHalf:
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                const Color& c = pixels[i];
                pixels_[i] = {RoundToHalf(c.r), RoundToHalf(c.g), RoundToHalf(c.b), RoundToHalf(c.a)};
            }
            break;
        case RenderTextureFormat::RGBAFloat:
            std::copy(pixels.begin(), pixels.end(), pixels_.begin());
            break;
    }
}

void RenderTexture::Clear(Color color) {
    // The colour is converted once and then copied to every pixel.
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
        // All four properties must match exactly; a larger idle target is not reused for a smaller
        // request.
        if (t.width_ == width && t.height_ == height && t.format_ == format && t.sRGB_ == sRGB) {
            // Copied before the erase, which destroys the pool's own pointer and would otherwise
            // leave nothing holding the target.
            auto texture = *it;
            pool.free.erase(it);
            // The previous user's pixels are still there, and callers are promised transparent
            // black.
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
    // The pool may later drop its last reference, and the active pointer would not keep the target
    // alive, so a released target stops being active.
    if (pool.active == texture.get()) {
        pool.active = nullptr;
    }
    if (std::find(pool.free.begin(), pool.free.end(), texture) != pool.free.end()) {
        return;  // released twice: keep one entry so two callers never share it
    }
    // With 16 idle targets the one that has waited longest is dropped; it is destroyed unless
    // someone else still holds it.
    if (pool.free.size() >= kPoolLimit) {
        pool.free.erase(pool.free.begin());
    }
    pool.free.push_back(std::move(texture));
}

RenderTexture* RenderTexture::Active() {
    return ThePool().active;
}

void RenderTexture::SetActive(RenderTexture* texture) {
    // Only the address is kept, so the caller must keep the target alive while it is active.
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
    // Non-negative after the clamp: adding one half and truncating rounds like lround.
    auto toByte = [](float v) {
        // Half and float targets can hold values outside 0 to 1, and these saturate: 2.0 or
        // infinity becomes 255, and -1 becomes 0.
        return static_cast<std::uint8_t>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
    };
    std::uint8_t* out = texture->rgba.data();
    // Pixels are stored row by row from the top, the order the texture uses, so one running
    // pointer fills the buffer exactly.
    for (const Color& c : source.GetPixels()) {
        out[0] = toByte(c.r);
        out[1] = toByte(c.g);
        out[2] = toByte(c.b);
        out[3] = toByte(c.a);
        out += 4;
    }
    return texture;
}

}  // namespace engine
