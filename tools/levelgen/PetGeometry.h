// Where a pet's pixels are: the mapping from a sprite pixel to the pet's local frame (rotation and
// size), the sprite box (the opaque pixels plus the transparent margin the found glow draws into)
// and the exact opaque mask. The layout stage places pets with the integer mask; the renderer
// shades the same mapping in floating point, so the two agree pixel for pixel on the inside.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/levelgen/PetKinds.h"

namespace levelgen {

// The glow's 12 px and 4 px to spare, on every side of the opaque pixels.
constexpr int kSpriteMargin = 16;
// Rotations are whole multiples of this many degrees, at most kMaxRotationSteps either way.
constexpr int kRotationStep = 5;
constexpr int kMaxRotationSteps = 4;

struct PetShape {
    int kind = 0;
    PetPose pose = PetPose::Sitting;
    int sizePx = 100;  // pixels across the local frame's 1000 units
    int rotation = 0;  // degrees, clockwise on screen
};

struct PetMask {
    // Sprite box relative to the pet's centre pixel: the sprite covers x in [left, left + width).
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> opaque;  // width × height, 1 where the pet is drawn
    int opaquePixels = 0;
    // Farthest opaque pixel from the centre, in pixels (rounded up).
    int opaqueRadius = 0;

    bool At(int x, int y) const { return opaque[static_cast<std::size_t>(y * width + x)] != 0; }
};

// Fixed-point cosine and sine (× 1024) of a rotation in degrees; rotations off the step are
// rounded to it.
void RotationCosSin(int degrees, int& cosv, int& sinv);

// Local coordinates of the centre of sprite pixel (dx, dy), dx and dy relative to the pet's centre
// pixel; integer arithmetic.
void ToLocal(const PetShape& shape, int dx, int dy, std::int64_t& lx, std::int64_t& ly);

PetMask ComputeMask(const PetShape& shape);

}  // namespace levelgen
