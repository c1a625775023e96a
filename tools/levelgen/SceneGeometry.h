// Questions about a layout's picture that both the layout stage and the content check ask, in
// integer arithmetic: which pixels the foreground occluders cover, the picture's colour at a
// point before the pets are drawn, a pet's visible pixels and its tap point, and whether one
// pet's tap circle reaches another pet.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/levelgen/Layout.h"
#include "tools/levelgen/Themes.h"

namespace levelgen {

// Outline width of props and occluders, in pixels.
constexpr int kPropOutline = 3;

class CoverMask {
public:
    CoverMask(int width, int height)
        : width_(width), height_(height), bits_(static_cast<std::size_t>(width * height), 0) {}
    // Marks every pixel whose centre lies inside one of the parts (outline included).
    void Add(const std::vector<PropPart>& parts);
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ &&
               bits_[static_cast<std::size_t>(y * width_ + x)] != 0;
    }

private:
    int width_, height_;
    std::vector<std::uint8_t> bits_;
};

std::vector<PropPart> PartsOf(const PropPlacement& prop);
CoverMask OccluderCover(const Layout& layout);

// The picture's colour at (x, y): the topmost background prop there, else the band colour.
Rgb BackgroundAt(const Layout& layout, const Theme& theme, int x, int y);
// The same colour as the renderer gives a prop part (main, second, dark or light).
Rgb PartColour(const PropPlacement& prop, int role);

struct PetVisibility {
    int opaque = 0;
    int visible = 0;         // opaque and not under an occluder
    int tapX = 0, tapY = 0;  // picture pixel; the centre pixel when nothing is visible
};

// The pet's visible pixels and its tap point: the visible pixel farthest (3-4 chamfer distance)
// from every pixel that is transparent or occluded; ties go to the first in row order.
PetVisibility Visibility(const PetPlacement& pet, const PetMask& mask, const CoverMask& cover);

// Tap-circle radius at the largest click-area factor (2): the sprite box's half diagonal × 2,
// in doubled pixels, rounded down.
std::int64_t TapCircleRadius2(const PetPlacement& pet);
// Whether `circleOwner`'s tap circle reaches any opaque pixel of `other`.
bool CircleReaches(const PetPlacement& circleOwner, const PetPlacement& other, const PetMask& otherMask);

// Relative luminance × 10000 (sRGB to linear by a table), for contrast ratios.
int RelativeLuminance(const Rgb& colour);
// Contrast ratio × 100: (lighter + 0.05) / (darker + 0.05).
int ContrastRatio100(const Rgb& a, const Rgb& b);

}  // namespace levelgen
