/*
 * Two lines of work share the shapes that PartsOf makes from a placed prop. OccluderCover
 * rasterises the occluders into a CoverMask, which Visibility lays over a pet's mask to count
 * visible pixels and pick a tap point. BackgroundAt tests the background props point by point and
 * colours the hit through PartColour. The circle functions work in doubled coordinates so that
 * pixel centres and half sizes stay whole numbers, and the luminance functions scale their
 * fractions up for the same reason.
 */
#include "tools/levelgen/SceneGeometry.h"

#include <algorithm>
#include <array>

namespace levelgen {

void CoverMask::Add(const std::vector<PropPart>& parts) {
    for (const auto& part : parts) {
        int l = 0, t = 0, r = 0, b = 0;
        part.shape.Bounds(kPropOutline, l, t, r, b);
        // Clips the part's box, outline included, to the mask. The right and bottom edges are
        // inclusive: bounds of 90 to 120 in a mask 100 wide become 90 to 99. A part wholly outside
        // ends up with an empty range and marks nothing.
        l = std::max(l, 0);
        t = std::max(t, 0);
        r = std::min(r, width_ - 1);
        b = std::min(b, height_ - 1);
        for (int y = t; y <= b; ++y) {
            for (int x = l; x <= r; ++x) {
                auto& bit = bits_[static_cast<std::size_t>(y * width_ + x)];
                // The cheap test comes first, so pixels already covered by an earlier part skip
                // the shape test.
                if (bit == 0 && part.shape.Contains(x, y, kPropOutline)) {
                    bit = 1;
                }
            }
        }
    }
}

std::vector<PropPart> PartsOf(const PropPlacement& prop) {
    return PropShapes(prop.kind, prop.x, prop.y, prop.width, prop.height, prop.shapeSeed);
}

CoverMask OccluderCover(const Layout& layout) {
    CoverMask cover(layout.width, layout.height);
    for (const auto& occluder : layout.occluders) {
        cover.Add(PartsOf(occluder));
    }
    return cover;
}

// Role 0 and any value outside 1 to 3 fall through to the main colour.
Rgb PartColour(const PropPlacement& prop, int role) {
    switch (role) {
        case 1:
            return prop.second;
        case 2:
            return prop.main.Scaled(45);
        case 3:
            return prop.main.Mix({255, 255, 255}, 25);
        default:
            return prop.main;
    }
}

// Later props and parts are painted over earlier ones, so both lists are searched backwards and
// the first hit is the one on top. Occluders are not considered. The shapes are rebuilt on each
// call, which makes many lookups costly.
Rgb BackgroundAt(const Layout& layout, const Theme& theme, int x, int y) {
    for (auto prop = layout.props.rbegin(); prop != layout.props.rend(); ++prop) {
        auto parts = PartsOf(*prop);
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            if (part->shape.Contains(x, y, kPropOutline)) {
                // The hit test included the outline. A point that fails the second test, without
                // it, lies in the outline ring: 2 pixels outside the shape's edge gives the dark
                // outline colour, not the part's.
                return part->shape.Contains(x, y) ? PartColour(*prop, part->colour) : prop->main.Scaled(40);
            }
        }
    }
    return BandColour(theme, y, layout.height);
}

// Distances start at 0 for transparent or covered pixels and at kFar for visible ones, then two
// sweeps lower them. A fully visible 3×3 mask ends with 3 on its rim and 6 in the middle, so the
// tap point is the middle.
PetVisibility Visibility(const PetPlacement& pet, const PetMask& mask, const CoverMask& cover) {
    PetVisibility result;
    result.tapX = pet.x;
    result.tapY = pet.y;
    const int w = mask.width, h = mask.height;
    // Larger than a real distance, yet small enough that adding 3 or 4 can't overflow an int.
    constexpr int kFar = 1 << 28;
    std::vector<int> distance(static_cast<std::size_t>(w * h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!mask.At(x, y)) {
                continue;
            }
            ++result.opaque;
            if (!cover.At(pet.x + mask.left + x, pet.y + mask.top + y)) {
                ++result.visible;
                distance[static_cast<std::size_t>(y * w + x)] = kFar;
            }
        }
    }
    auto at = [&](int x, int y) -> int& { return distance[static_cast<std::size_t>(y * w + x)]; };
    // Outside the mask counts as distance 0, so a pet's edge at the mask border is treated like
    // any other edge.
    auto get = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : at(x, y); };
    // The forward sweep uses only the left and upper neighbours, which it has already settled.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (at(x, y) == 0) {
                continue;
            }
            at(x, y) = std::min({at(x, y), get(x - 1, y) + 3, get(x, y - 1) + 3, get(x - 1, y - 1) + 4,
                                 get(x + 1, y - 1) + 4});
        }
    }
    int best = 0;
    // The backward sweep brings in distances from the right and below; it needs the finished
    // results of the first one.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            if (at(x, y) == 0) {
                continue;
            }
            at(x, y) = std::min({at(x, y), get(x + 1, y) + 3, get(x, y + 1) + 3, get(x + 1, y + 1) + 4,
                                 get(x - 1, y + 1) + 4});
        }
    }
    // A separate forward scan, because choosing during the backward sweep would give ties to the
    // last pixel instead of the first.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (at(x, y) > best) {
                best = at(x, y);
                result.tapX = pet.x + mask.left + x;
                result.tapY = pet.y + mask.top + y;
            }
        }
    }
    return result;
}

// Whole-number square root by counting up to the largest r whose square still fits. A 30×40 sprite
// gives 4 × 2500 = 10000 and r = 100, that is 50 pixels.
std::int64_t TapCircleRadius2(const PetPlacement& pet) {
    // Half diagonal × 2 = the full diagonal; doubled: 2 × sqrt(w² + h²).
    std::int64_t w = pet.spriteWidth, h = pet.spriteHeight;
    std::int64_t square = 4 * (w * w + h * h);
    std::int64_t r = 0;
    while ((r + 1) * (r + 1) <= square) {
        ++r;
    }
    return r;
}

// Not symmetric: the circle of one pet is tested against the opaque pixels of the other, so
// swapping the pets can change the answer. Pixel x has its centre at x + 0.5, hence 2x + 1 in
// doubled units.
bool CircleReaches(const PetPlacement& circleOwner, const PetPlacement& other, const PetMask& otherMask) {
    const std::int64_t radius = TapCircleRadius2(circleOwner);
    const std::int64_t cx = circleOwner.CentreX2(), cy = circleOwner.CentreY2();
    // Quick answer from the other pet's opaque radius.
    std::int64_t dx = 2 * other.x + 1 - cx, dy = 2 * other.y + 1 - cy;
    // Doubled like the rest, with 2 units of slack so that rounding can't reject a pet that is
    // just reached. A radius of 100 and an opaque radius of 40 give 182, or 91 pixels between
    // centres.
    std::int64_t reach = radius + 2 * otherMask.opaqueRadius + 2;
    if (dx * dx + dy * dy > reach * reach) {
        return false;
    }
    for (int y = 0; y < otherMask.height; ++y) {
        for (int x = 0; x < otherMask.width; ++x) {
            if (!otherMask.At(x, y)) {
                continue;
            }
            std::int64_t px = 2 * (other.x + otherMask.left + x) + 1 - cx;
            std::int64_t py = 2 * (other.y + otherMask.top + y) + 1 - cy;
            // A pixel centre exactly on the circle counts as reached.
            if (px * px + py * py <= radius * radius) {
                return true;
            }
        }
    }
    return false;
}

int RelativeLuminance(const Rgb& colour) {
    // sRGB channel value to linear light × 10000.
    static const std::array<int, 256> kLinear = {
        0,    3,    6,    9,    12,   15,   18,   21,   24,   27,   30,   33,   37,   40,   44,   48,
        52,   56,   60,   65,   70,   75,   80,   86,   91,   97,   103,  110,  116,  123,  130,  137,
        144,  152,  160,  168,  176,  185,  194,  203,  212,  222,  232,  242,  252,  262,  273,  284,
        296,  307,  319,  331,  343,  356,  369,  382,  395,  409,  423,  437,  452,  467,  482,  497,
        513,  529,  545,  561,  578,  595,  612,  630,  648,  666,  685,  704,  723,  742,  762,  782,
        802,  823,  844,  865,  887,  908,  931,  953,  976,  999,  1022, 1046, 1070, 1095, 1119, 1144,
        1170, 1195, 1221, 1248, 1274, 1301, 1329, 1356, 1384, 1413, 1441, 1470, 1500, 1529, 1559, 1590,
        1620, 1651, 1683, 1714, 1746, 1779, 1812, 1845, 1878, 1912, 1946, 1981, 2016, 2051, 2086, 2122,
        2159, 2195, 2232, 2270, 2307, 2346, 2384, 2423, 2462, 2502, 2542, 2582, 2623, 2664, 2705, 2747,
        2789, 2831, 2874, 2918, 2961, 3005, 3050, 3095, 3140, 3185, 3231, 3278, 3325, 3372, 3419, 3467,
        3515, 3564, 3613, 3663, 3712, 3763, 3813, 3864, 3916, 3968, 4020, 4072, 4125, 4179, 4233, 4287,
        4342, 4397, 4452, 4508, 4564, 4621, 4678, 4735, 4793, 4851, 4910, 4969, 5029, 5089, 5149, 5210,
        5271, 5333, 5395, 5457, 5520, 5583, 5647, 5711, 5776, 5841, 5906, 5972, 6038, 6105, 6172, 6240,
        6308, 6376, 6445, 6514, 6584, 6654, 6724, 6795, 6867, 6939, 7011, 7084, 7157, 7231, 7305, 7379,
        7454, 7529, 7605, 7682, 7758, 7835, 7913, 7991, 8070, 8148, 8228, 8308, 8388, 8469, 8550, 8632,
        8714, 8796, 8879, 8963, 9047, 9131, 9216, 9301, 9387, 9473, 9560, 9647, 9734, 9823, 9911, 10000,
    };
    auto linear = [](int c) { return kLinear[static_cast<std::size_t>(std::clamp(c, 0, 255))]; };
    // The weights add up to 10000, so white gives exactly 10000 and black 0; the largest sum, 100
    // million, fits an int.
    return (2126 * linear(colour.r) + 7152 * linear(colour.g) + 722 * linear(colour.b)) / 10000;
}

// The order of the colours doesn't matter. The 500 is 0.05 on the luminance scale and keeps the
// divisor above zero. White on black gives 10500 × 100 / 500 = 2100, equal colours give 100, and
// fractions are cut off.
int ContrastRatio100(const Rgb& a, const Rgb& b) {
    int la = RelativeLuminance(a), lb = RelativeLuminance(b);
    int lighter = std::max(la, lb), darker = std::min(la, lb);
    return (lighter + 500) * 100 / (darker + 500);
}

}  // namespace levelgen
