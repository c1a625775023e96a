// An RGBA picture in memory with the few drawing operations the generator needs: coverage-blended
// fills of the vector primitives (anti-aliased by their signed distance), copies between pictures
// and a PNG encoding whose bytes depend only on the pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/levelgen/Shapes.h"

namespace levelgen {

class Image {
public:
    Image() = default;
    Image(int width, int height)
        : width_(width), height_(height), rgba_(static_cast<std::size_t>(width * height * 4), 0) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t* Pixel(int x, int y) { return &rgba_[static_cast<std::size_t>((y * width_ + x) * 4)]; }
    const std::uint8_t* Pixel(int x, int y) const {
        return &rgba_[static_cast<std::size_t>((y * width_ + x) * 4)];
    }
    const std::vector<std::uint8_t>& Bytes() const { return rgba_; }

    void Fill(const Rgb& colour, int alpha = 255);
    // Source-over blend of `colour` at `coverage` (0..1) times `alpha`.
    void Blend(int x, int y, const Rgb& colour, double coverage, int alpha = 255);
    // Fills a primitive grown by `grow` pixels, anti-aliased; `shade` (when given) colours the
    // part of it away from the light (lower right) as the second tone.
    void FillShape(const Primitive& shape, const Rgb& colour, double grow = 0, const Rgb* shade = nullptr);
    // Copies `source` with its top-left at (x, y), replacing pixels.
    void Paste(const Image& source, int x, int y);
    Image Crop(int x, int y, int width, int height) const;
    // Adds the same small offset to every channel of opaque pixels, from a hash of the position.
    void AddNoise(std::uint32_t seed, int amplitude);

    std::vector<std::uint8_t> EncodePng() const;
    // Throws std::runtime_error for bytes that are no PNG.
    static Image DecodePng(const std::vector<std::uint8_t>& bytes);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

// The second tone of a two-tone part: 0 on the lit side, 1 in the shade (lower right), with a
// pixel-wide anti-aliased boundary between. `pixel` is one pixel in the shape's units.
struct ShadeFrame {
    double cx = 0, cy = 0, hx = 1, hy = 1;  // the shape's bounds: centre and half sizes
    static ShadeFrame Of(const Primitive& shape);
    double Amount(double x, double y, double pixel) const;
};

// Whether a block of pixel centres (x0, y0)..(x1, y1) lies wholly inside or wholly outside the
// shape grown by `grow`; conservative, so a block may be neither.
bool BlockInside(const Primitive& shape, double x0, double y0, double x1, double y1, double grow);
bool BlockOutside(const Primitive& shape, double x0, double y0, double x1, double y1, double grow);

}  // namespace levelgen
