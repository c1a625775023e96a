/*
 * Draws into a row-major buffer of four bytes per pixel and converts that buffer to and from PNG.
 * FillShape walks a primitive's bounds in blocks, uses the block tests to avoid distance
 * calculations, and hands the covered pixels to Blend. Colour is stored unmultiplied by alpha,
 * which Blend has to undo when it mixes two partly transparent layers. Paste and Crop copy pixels
 * as they are, alpha included, and clip at the picture's edges.
 */
#include "tools/levelgen/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <zlib.h>

#include <stb/stb_image.h>

namespace levelgen {
namespace {

// PNG stores numbers with the highest byte first, so 0x01020304 goes out as 01 02 03 04 on any
// machine.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Writes one PNG chunk: length, four-letter type, data, checksum. The length counts the data
// alone, while the checksum covers type and data, hence the start taken after the length.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

void Image::Fill(const Rgb& colour, int alpha) {
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = static_cast<std::uint8_t>(colour.r);
        rgba_[i + 1] = static_cast<std::uint8_t>(colour.g);
        rgba_[i + 2] = static_cast<std::uint8_t>(colour.b);
        rgba_[i + 3] = static_cast<std::uint8_t>(alpha);
    }
}

// Pixels outside the picture are ignored, so callers may draw across the edge. For example, red
// 200 at coverage 0.5 over an opaque 100 gives 150; over a fully transparent pixel it stays 200
// and the alpha becomes 128.
void Image::Blend(int x, int y, const Rgb& colour, double coverage, int alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) {
        return;
    }
    std::uint8_t* p = Pixel(x, y);
    double a = std::min(coverage, 1.0) * alpha / 255.0;
    double da = p[3] / 255.0;
    double outA = a + da * (1 - a);
    // Nothing visible results, and the division by outA below needs a value above zero.
    if (outA <= 0) {
        return;
    }
    auto channel = [&](int src, int dst) {
        double value = (src * a + dst * da * (1 - a)) / outA;
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(value)), 0, 255));
    };
    p[0] = channel(colour.r, p[0]);
    p[1] = channel(colour.g, p[1]);
    p[2] = channel(colour.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(outA * 255)), 0, 255));
}

// Half sizes are at least 1 because Amount divides by them, and a very thin shape could otherwise
// give zero.
ShadeFrame ShadeFrame::Of(const Primitive& shape) {
    int l = 0, t = 0, r = 0, b = 0;
    shape.Bounds(0, l, t, r, b);
    return {(l + r) / 2.0, (t + b) / 2.0, std::max((r - l) / 2.0, 1.0), std::max((b - t) / 2.0, 1.0)};
}

double ShadeFrame::Amount(double x, double y, double pixel) const {
    // Position along the light direction, relative to the half sizes: 0 at the centre, 0.85 at the
    // middle of the bottom edge. The boundary lies at 0.32, so the centre is lit.
    double along = 0.5 * (x - cx) / hx + 0.85 * (y - cy) / hy;
    // One pixel in the same relative units. With half sizes of 20 and a pixel of 1 this is 0.05,
    // so the tone changes from 0 to 1 while `along` goes from 0.295 to 0.345.
    double edge = pixel / std::min(hx, hy);
    return std::clamp((along - 0.32) / edge + 0.5, 0.0, 1.0);
}

bool BlockInside(const Primitive& shape, double x0, double y0, double x1, double y1, double grow) {
    if (shape.kind == PrimitiveKind::Ellipse) {
        // Convex: the block is inside when its corners are, with a pixel to spare.
        double rx = shape.rx + grow - 1.5, ry = shape.ry + grow - 1.5;
        // The ellipse is too small to hold any block with the spare margin; the caller then
        // measures pixel by pixel.
        if (rx <= 0 || ry <= 0) {
            return false;
        }
        for (double x : {x0, x1}) {
            for (double y : {y0, y1}) {
                double u = (x - shape.cx) / rx, v = (y - shape.cy) / ry;
                if (u * u + v * v > 1) {
                    return false;
                }
            }
        }
        return true;
    }
    // Distance changes by at most one per pixel travelled, so the centre can speak for the block
    // if it is deeper than the half diagonal. A full 8 by 8 block has centres 7 apart, a half of
    // about 4.95, and needs a depth of more than 5.95.
    double half = std::hypot(x1 - x0, y1 - y0) / 2;
    return shape.SignedDistance((x0 + x1) / 2, (y0 + y1) / 2) - grow < -(half + 1.0);
}

bool BlockOutside(const Primitive& shape, double x0, double y0, double x1, double y1, double grow) {
    // Outside an ellipse the distance estimate never exceeds the true distance, so this is safe
    // for both kinds.
    double half = std::hypot(x1 - x0, y1 - y0) / 2;
    return shape.SignedDistance((x0 + x1) / 2, (y0 + y1) / 2) - grow > half + 1.0;
}

void Image::FillShape(const Primitive& shape, const Rgb& colour, double grow, const Rgb* shade) {
    int l = 0, t = 0, r = 0, b = 0;
    // The margin covers the growth plus the soft edge; without it the anti-aliased rim would be
    // cut off. A shape wholly off the picture leaves an empty range after the clamping, and the
    // loops do not run.
    shape.Bounds(static_cast<int>(std::ceil(grow)) + 2, l, t, r, b);
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, width_ - 1);
    b = std::min(b, height_ - 1);
    // The frame comes from the shape without `grow`, so the tone boundary stays in place when the
    // shape is grown.
    const ShadeFrame frame = ShadeFrame::Of(shape);
    constexpr int kBlock = 8;
    for (int by = t; by <= b; by += kBlock) {
        for (int bx = l; bx <= r; bx += kBlock) {
            int ex = std::min(bx + kBlock - 1, r), ey = std::min(by + kBlock - 1, b);
            double x0 = bx + 0.5, y0 = by + 0.5, x1 = ex + 0.5, y1 = ey + 0.5;
            if (BlockOutside(shape, x0, y0, x1, y1, grow)) {
                continue;
            }
            bool inside = BlockInside(shape, x0, y0, x1, y1, grow);
            for (int y = by; y <= ey; ++y) {
                for (int x = bx; x <= ex; ++x) {
                    double px = x + 0.5, py = y + 0.5;
                    // Coverage is 0.5 on the outline, 1 from half a pixel inside and 0 from half a
                    // pixel outside. Blocks known to be inside skip the distance call.
                    double coverage =
                        inside ? 1.0 : std::clamp(0.5 - (shape.SignedDistance(px, py) - grow), 0.0, 1.0);
                    if (coverage <= 0) {
                        continue;
                    }
                    if (shade != nullptr) {
                        // Mix takes a whole percentage, so the 0..1 amount is rounded to
                        // hundredths.
                        Blend(x, y,
                              colour.Mix(*shade,
                                         static_cast<int>(std::lround(frame.Amount(px, py, 1.0) * 100))),
                              coverage);
                    } else {
                        Blend(x, y, colour, coverage);
                    }
                }
            }
        }
    }
}

void Image::Paste(const Image& source, int x, int y) {
    for (int row = 0; row < source.height_; ++row) {
        if (y + row < 0 || y + row >= height_) {
            continue;
        }
        for (int col = 0; col < source.width_; ++col) {
            if (x + col < 0 || x + col >= width_) {
                continue;
            }
            std::memcpy(Pixel(x + col, y + row), source.Pixel(col, row), 4);
        }
    }
}

Image Image::Crop(int x, int y, int width, int height) const {
    // A new picture starts fully transparent, and the parts of the crop beyond this picture stay
    // that way.
    Image out(width, height);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            if (x + col >= 0 && y + row >= 0 && x + col < width_ && y + row < height_) {
                std::memcpy(out.Pixel(col, row), Pixel(x + col, y + row), 4);
            }
        }
    }
    return out;
}

// The offset lies in -amplitude..amplitude: an amplitude of 3 takes the hash modulo 7 and
// subtracts 3. The amplitude must not be negative. Sharing one offset among the three channels
// changes brightness rather than hue, apart from clamping, and the same seed gives the same
// picture again.
void Image::AddNoise(std::uint32_t seed, int amplitude) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::uint8_t* p = Pixel(x, y);
            if (p[3] == 0) {
                continue;
            }
            int offset =
                static_cast<int>(Hash(seed, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)) %
                                 static_cast<std::uint32_t>(2 * amplitude + 1)) -
                amplitude;
            for (int c = 0; c < 3; ++c) {
                p[c] = static_cast<std::uint8_t>(std::clamp(p[c] + offset, 0, 255));
            }
        }
    }
}

std::vector<std::uint8_t> Image::EncodePng() const {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height_) * (static_cast<std::size_t>(width_) * 4 + 1));
    for (int y = 0; y < height_; ++y) {
        // Filter "up" for every row but the first: smooth pictures compress far better.
        raw.push_back(y == 0 ? 0 : 2);
        const std::uint8_t* row = &rgba_[static_cast<std::size_t>(y * width_ * 4)];
        if (y == 0) {
            raw.insert(raw.end(), row, row + width_ * 4);
        } else {
            const std::uint8_t* above = row - width_ * 4;
            for (int i = 0; i < width_ * 4; ++i) {
                // The difference wraps modulo 256 as the PNG filter demands: 10 under 12 is stored
                // as 254, and a decoder adding 12 gets 10 back.
                raw.push_back(static_cast<std::uint8_t>(row[i] - above[i]));
            }
        }
    }
    // This is the worst-case size. compress2 replaces it with the real one, so the buffer must be
    // trimmed before it becomes a chunk.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK) {
        throw std::runtime_error("Failed to encode PNG: compression failed");
    }
    packed.resize(size);
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width_));
    PutU32(header, static_cast<std::uint32_t>(height_));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", packed);
    Chunk(out, "IEND", {});
    return out;
}

Image Image::DecodePng(const std::vector<std::uint8_t>& bytes) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the source holds, which makes the copy of w * h * 4 bytes
    // below valid; `channels` only receives the source's own count.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        throw std::runtime_error("Failed to decode PNG: not a PNG picture");
    }
    Image image(w, h);
    std::memcpy(image.rgba_.data(), pixels, static_cast<std::size_t>(w * h * 4));
    stbi_image_free(pixels);
    return image;
}

}  // namespace levelgen
