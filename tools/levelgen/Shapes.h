// The vector primitives every generated picture is drawn from: ellipses and polygons (a blob is a
// polygon whose radius wobbles). The layout stage asks only the exact integer question "is this
// point inside, grown by g?", so layouts come out the same in every build; the renderer asks for a
// signed distance in floating point to shade anti-aliased edges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    bool operator==(const Rgb&) const = default;
    // "#rrggbb".
    std::string Hex() const;
    static Rgb FromHex(const std::string& text);
    // Per-channel mix: `percent` of `other`, the rest of this.
    Rgb Mix(const Rgb& other, int percent) const;
    // Every channel times percent / 100.
    Rgb Scaled(int percent) const;
    // Rec. 601 luma times 1000 (0..255000).
    int Luma() const { return 299 * r + 587 * g + 114 * b; }
};

// Squared RGB distance.
int ColourDistanceSquared(const Rgb& a, const Rgb& b);

struct IntPoint {
    int x = 0;
    int y = 0;
};

enum class PrimitiveKind { Ellipse, Polygon };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Ellipse;
    int cx = 0, cy = 0, rx = 0, ry = 0;  // ellipse
    std::vector<IntPoint> points;        // polygon, either winding

    static Primitive Ellipse(int cx, int cy, int rx, int ry);
    static Primitive Polygon(std::vector<IntPoint> points);
    // A closed blob of `count` vertices around (cx, cy) whose radius varies by up to `wobble`
    // percent, the variation drawn from `seed` by integer hashing.
    static Primitive Blob(int cx, int cy, int rx, int ry, int wobble, std::uint32_t seed, int count = 14);

    // Whether (x, y) lies inside the shape or within `grow` of its edge; integer arithmetic only.
    bool Contains(std::int64_t x, std::int64_t y, std::int64_t grow = 0) const;
    // Bounds grown by `grow`: left, top, right, bottom (inclusive).
    void Bounds(int grow, int& left, int& top, int& right, int& bottom) const;
    // Distance to the edge, negative inside; exact for polygons, a close estimate for ellipses.
    double SignedDistance(double x, double y) const;
};

// Integer hash for noise and shape variation.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0);

}  // namespace levelgen
