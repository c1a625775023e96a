/*
 * Measures the exact distance in pixels from each pixel of a mask to the shape's edge, negative
 * inside. Compute runs the transform twice, once towards the inside pixels and once towards the
 * outside ones, and joins the two by sign. Both runs work on squared distances, which lets
 * Transform1D handle rows and columns one after the other.
 */
#include "level/effects/SignedDistance.h"

#include <algorithm>
#include <cmath>

namespace level {

namespace {

constexpr float kFar = 1e20f;
constexpr float kBelowAll = -1e30f;

// Squared distance to the nearest seed of every pixel; seeds are the pixels where `inside` equals
// `seedValue`.
void SquaredDistances(const std::vector<std::uint8_t>& inside, bool seedInside, int width, int height,
                      std::vector<float>& grid, SignedDistance::Scratch& scratch) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    grid.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        grid[i] = ((inside[i] != 0) == seedInside) ? 0.0f : kFar;
    }
    for (int y = 0; y < height; ++y) {
        SignedDistance::Transform1D(
            grid.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), width, 1, scratch);
    }
    // Columns run on the row results and add the vertical part: a seed 3 columns and 4 rows away
    // gives 9 + 16 = 25.
    for (int x = 0; x < width; ++x) {
        SignedDistance::Transform1D(grid.data() + x, height, width, scratch);
    }
}

}  // namespace

void SignedDistance::Transform1D(float* values, int count, int stride, Scratch& scratch) {
    const auto n = static_cast<std::size_t>(count);
    scratch.f.resize(n);
    scratch.d.resize(n);
    scratch.z.resize(n + 1);
    scratch.v.resize(n);
    float* f = scratch.f.data();
    float* z = scratch.z.data();
    int* v = scratch.v.data();
    for (int q = 0; q < count; ++q) {
        f[q] = values[static_cast<std::ptrdiff_t>(q) * stride];
    }
    // The lower envelope of the parabolas rooted at each sample.
    int k = 0;
    v[0] = 0;
    z[0] = kBelowAll;
    z[1] = kFar;
    for (int q = 1; q < count; ++q) {
        const float fq = f[q] + static_cast<float>(q) * static_cast<float>(q);
        // z[0] lies below every break point a finite or far value can give, so k stays >= 0.
        float s = 0.0f;
        for (;;) {
            const int p = v[k];
            // The point where parabolas p and q cross; q is the lower one to its right. Seeds at 0
            // and 4 cross at 16 / 8 = 2. A crossing at or before the start of p's own stretch
            // means p is lowest nowhere, so it is dropped.
            s = (fq - (f[p] + static_cast<float>(p) * static_cast<float>(p))) /
                static_cast<float>(2 * (q - p));
            if (s > z[k]) {
                break;
            }
            --k;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = kFar;
    }
    k = 0;
    for (int q = 0; q < count; ++q) {
        // Moves on to the parabola that is lowest at q. Samples of far, 0, far, far come out as 1,
        // 0, 1, 4.
        while (z[k + 1] < static_cast<float>(q)) {
            ++k;
        }
        const int p = v[k];
        const float dq = static_cast<float>(q - p);
        values[static_cast<std::ptrdiff_t>(q) * stride] = dq * dq + f[p];
    }
}

void SignedDistance::Compute(const std::vector<std::uint8_t>& inside, int width, int height,
                             std::vector<float>& out) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    out.resize(count);
    if (count == 0) {
        return;
    }
    Scratch scratch;
    std::vector<float> toInside;
    std::vector<float> toOutside;
    SquaredDistances(inside, true, width, height, toInside, scratch);
    SquaredDistances(inside, false, width, height, toOutside, scratch);
    // No two pixels of the grid are this far apart, so the cap acts just when the mask is all
    // inside or all outside and there is no opposite pixel to measure to.
    const float cap = static_cast<float>(width + height);
    for (std::size_t i = 0; i < count; ++i) {
        if (inside[i] != 0) {
            // Distances run between pixel centres and the edge lies halfway, hence the 0.5: a row
            // of outside, inside, inside gives 0.5, -0.5, -1.5.
            out[i] = -std::min(std::sqrt(toOutside[i]) - 0.5f, cap);
        } else {
            out[i] = std::min(std::sqrt(toInside[i]) - 0.5f, cap);
        }
    }
}

}  // namespace level
