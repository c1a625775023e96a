/*
 * Works out which pixels a rotated and scaled pet covers, in integers only. ComputeMask scans a
 * square around the centre pixel, maps each pixel into local units with ToLocal, which takes its
 * angle from RotationCosSin, and tests it against the shapes of PetParts. A second pass over the
 * covered box copies those pixels into a mask with a margin and finds the farthest one.
 */
#include "tools/levelgen/PetGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace levelgen {
namespace {

// cos and sin of 0, 5, 10, 15, 20 degrees, × 1024.
constexpr int kCos[] = {1024, 1020, 1008, 989, 962};
constexpr int kSin[] = {0, 89, 178, 265, 350};

// Counts up from zero, so the time grows with the result. For 50 it stops at 8, since 7 * 7 is
// still below.
int ISqrtCeil(std::int64_t value) {
    std::int64_t r = 0;
    while (r * r < value) {
        ++r;
    }
    return static_cast<int>(r);
}

}  // namespace

void RotationCosSin(int degrees, int& cosv, int& sinv) {
    // Adding half a step away from zero rounds to the nearest step: 7 gives 9 / 5 = 1, 8 gives 2
    // and -8 gives -2. The clamp keeps the index inside the tables, so 33 degrees is treated as
    // 20.
    int steps =
        std::clamp((degrees >= 0 ? degrees + kRotationStep / 2 : degrees - kRotationStep / 2) / kRotationStep,
                   -kMaxRotationSteps, kMaxRotationSteps);
    cosv = kCos[std::abs(steps)];
    sinv = steps < 0 ? -kSin[-steps] : kSin[steps];
}

void ToLocal(const PetShape& shape, int dx, int dy, std::int64_t& lx, std::int64_t& ly) {
    int c = 0, s = 0;
    RotationCosSin(shape.rotation, c, s);
    // Pixel centres are at half pixels: work in doubled coordinates.
    std::int64_t x2 = 2 * dx + 1, y2 = 2 * dy + 1;
    // The 2 undoes the doubled coordinates and 1024 the fixed-point factor. At sizePx 100 without
    // rotation, dx = 0 gives 1 * 1024 * 1000 / 204800 = 5, half of a 10-unit pixel. sizePx must
    // not be zero.
    std::int64_t denominator = static_cast<std::int64_t>(shape.sizePx) * 2 * 1024;
    lx = (x2 * c + y2 * s) * 1000 / denominator;
    ly = (-x2 * s + y2 * c) * 1000 / denominator;
}

PetMask ComputeMask(const PetShape& shape) {
    const auto& parts = PetParts(shape.kind, shape.pose);
    int reach = (kLocalReach * shape.sizePx * 1400 / 1000 + 999) / 1000 + 1;  // rotated frame, with room
    int span = 2 * reach;
    std::vector<std::uint8_t> full(static_cast<std::size_t>(span * span), 0);
    int minX = span, minY = span, maxX = -1, maxY = -1;
    for (int y = 0; y < span; ++y) {
        for (int x = 0; x < span; ++x) {
            std::int64_t lx = 0, ly = 0;
            ToLocal(shape, x - reach, y - reach, lx, ly);
            if (lx < -kLocalReach || lx > kLocalReach || ly < -kLocalReach || ly > kLocalReach) {
                continue;
            }
            bool inside = false;
            for (const auto& part : parts) {
                if (part.shape.Contains(lx, ly, part.outlined ? kOutlineWidth : 0)) {
                    inside = true;
                    break;
                }
            }
            if (inside) {
                full[static_cast<std::size_t>(y * span + x)] = 1;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    PetMask mask;
    // No pixel was covered: the mask stays empty, with zero sizes and no margin.
    if (maxX < 0) {
        return mask;
    }
    mask.left = minX - reach - kSpriteMargin;
    mask.top = minY - reach - kSpriteMargin;
    mask.width = maxX - minX + 1 + 2 * kSpriteMargin;
    mask.height = maxY - minY + 1 + 2 * kSpriteMargin;
    mask.opaque.assign(static_cast<std::size_t>(mask.width * mask.height), 0);
    std::int64_t farthest = 0;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            if (full[static_cast<std::size_t>(y * span + x)] == 0) {
                continue;
            }
            int mx = x - reach - mask.left, my = y - reach - mask.top;
            mask.opaque[static_cast<std::size_t>(my * mask.width + mx)] = 1;
            ++mask.opaquePixels;
            std::int64_t dx = x - reach, dy = y - reach;
            // Distance to the pixel's far corner from the centre pixel's centre.
            std::int64_t fx = std::abs(dx) + 1, fy = std::abs(dy) + 1;
            farthest = std::max(farthest, fx * fx + fy * fy);
        }
    }
    mask.opaqueRadius = ISqrtCeil(farthest);
    return mask;
}

}  // namespace levelgen
