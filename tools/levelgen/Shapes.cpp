/*
 * Colour arithmetic, a repeatable integer hash and shape queries for ellipses and polygons. Blob
 * turns hash values into vertex offsets and returns an ordinary polygon, so the queries need only
 * two branches. Contains stays in integers, while SignedDistance works in doubles; for polygons
 * both walk the edges as (previous, current) pairs and flip an inside flag for each edge that a
 * ray towards +x crosses. Nothing here keeps state between calls.
 */
#include "tools/levelgen/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace levelgen {
namespace {

int Clamp255(int value) {
    return std::clamp(value, 0, 255);
}

// Cosine and sine of k × 360 / 16 degrees, times 1024: the blob's vertex directions.
constexpr int kCos16[16] = {1024,  946,  724,  392,  0, -392, -724, -946,
                            -1024, -946, -724, -392, 0, 392,  724,  946};

// t is the projection onto a→b scaled by len2, so t <= 0 means a is nearest and t >= len2 means b
// is. A zero-length segment counts as the point a. For (4, 3) against (0, 0)–(10, 0) with grow 3,
// t = 40, len2 = 100 and cross = -30; 900 <= 9 × 100 holds, so touching the limit counts as
// within.
bool SegmentWithin(std::int64_t px, std::int64_t py, IntPoint a, IntPoint b, std::int64_t grow) {
    std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    std::int64_t ax = px - a.x, ay = py - a.y;
    std::int64_t len2 = dx * dx + dy * dy;
    std::int64_t t = ax * dx + ay * dy;
    if (len2 == 0 || t <= 0) {
        return ax * ax + ay * ay <= grow * grow;
    }
    if (t >= len2) {
        std::int64_t bx = px - b.x, by = py - b.y;
        return bx * bx + by * by <= grow * grow;
    }
    // Distance to the line: cross / len; compare squares without dividing. Coordinates stay
    // within ±2^13, so every product stays far below 2^63.
    std::int64_t cross = ax * dy - ay * dx;
    return cross * cross <= grow * grow * len2;
}

}  // namespace

std::string Rgb::Hex() const {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", Clamp255(r), Clamp255(g), Clamp255(b));
    return text;
}

Rgb Rgb::FromHex(const std::string& text) {
    unsigned r = 0, g = 0, b = 0;
    // Text that fails these checks gives black, the default Rgb, so a caller cannot tell a failure
    // from "#000000".
    if (text.size() != 7 || text[0] != '#' ||
        std::sscanf(text.c_str() + 1, "%02x%02x%02x", &r, &g, &b) != 3) {
        return {};
    }
    return {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
}

Rgb Rgb::Mix(const Rgb& other, int percent) const {
    // Adding 50 before the division rounds to nearest: 10 and 21 at 50 percent give 1600 / 100 =
    // 16. The clamp covers percentages outside 0..100.
    auto mix = [percent](int a, int b) { return Clamp255((a * (100 - percent) + b * percent + 50) / 100); };
    return {mix(r, other.r), mix(g, other.g), mix(b, other.b)};
}

Rgb Rgb::Scaled(int percent) const {
    return {Clamp255((r * percent + 50) / 100), Clamp255((g * percent + 50) / 100),
            Clamp255((b * percent + 50) / 100)};
}

int ColourDistanceSquared(const Rgb& a, const Rgb& b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Unsigned wraparound is well defined, so results match on every platform. Changing a constant
    // changes each blob outline and each noise sample built on this hash.
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

Primitive Primitive::Ellipse(int cx, int cy, int rx, int ry) {
    Primitive p;
    p.kind = PrimitiveKind::Ellipse;
    p.cx = cx;
    p.cy = cy;
    // SignedDistance divides by both radii, so neither may be zero.
    p.rx = std::max(rx, 1);
    p.ry = std::max(ry, 1);
    return p;
}

Primitive Primitive::Polygon(std::vector<IntPoint> points) {
    Primitive p;
    p.kind = PrimitiveKind::Polygon;
    p.points = std::move(points);
    return p;
}

Primitive Primitive::Blob(int cx, int cy, int rx, int ry, int wobble, std::uint32_t seed, int count) {
    std::vector<IntPoint> points;
    // At most 16 vertices keeps the table steps distinct. With 14, i = 6 maps to step 6 and i = 7
    // to step 8, so steps 7 and 15 are skipped.
    count = std::clamp(count, 6, 16);
    for (int i = 0; i < count; ++i) {
        int step = i * 16 / count;
        int cosv = kCos16[step];
        // Twelve steps are 270 degrees, and cos(a + 270°) = sin(a); step 4 reads entry 0, which is
        // 1024.
        int sinv = kCos16[(step + 12) % 16];
        int jitter = static_cast<int>(Hash(seed, static_cast<std::uint32_t>(i)) % 201u) - 100;  // -100..100
        int percent = 100 + jitter * wobble / 100;
        points.push_back({cx + rx * cosv / 1024 * percent / 100, cy + ry * sinv / 1024 * percent / 100});
    }
    return Polygon(std::move(points));
}

bool Primitive::Contains(std::int64_t x, std::int64_t y, std::int64_t grow) const {
    if (kind == PrimitiveKind::Ellipse) {
        std::int64_t a = rx + grow, b = ry + grow;
        std::int64_t dx = x - cx, dy = y - cy;
        // The ellipse equation multiplied through by a² × b², which avoids division. Growing adds
        // to both radii.
        return dx * dx * (b * b) + dy * dy * (a * a) <= a * a * (b * b);
    }
    bool inside = false;
    std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const IntPoint& a = points[i];
        const IntPoint& b = points[j];
        // The half-open comparison counts a vertex shared by two edges once and skips horizontal
        // edges, so b.y - a.y is nonzero below. A negative difference reverses the inequality.
        if ((a.y > y) != (b.y > y)) {
            // x < a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), multiplied out with the sign kept.
            std::int64_t lhs = (x - a.x) * (b.y - a.y);
            std::int64_t rhs = (y - a.y) * static_cast<std::int64_t>(b.x - a.x);
            if (b.y > a.y ? lhs < rhs : lhs > rhs) {
                inside = !inside;
            }
        }
    }
    if (inside || grow <= 0) {
        return inside;
    }
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        if (SegmentWithin(x, y, points[j], points[i], grow)) {
            return true;
        }
    }
    return false;
}

void Primitive::Bounds(int grow, int& left, int& top, int& right, int& bottom) const {
    if (kind == PrimitiveKind::Ellipse) {
        left = cx - rx - grow;
        right = cx + rx + grow;
        top = cy - ry - grow;
        bottom = cy + ry + grow;
        return;
    }
    left = top = std::numeric_limits<int>::max();
    right = bottom = std::numeric_limits<int>::min();
    for (const auto& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    left -= grow;
    top -= grow;
    right += grow;
    bottom += grow;
}

double Primitive::SignedDistance(double x, double y) const {
    if (kind == PrimitiveKind::Ellipse) {
        double u = (x - cx) / rx, v = (y - cy) / ry;
        // f is zero on the edge and negative inside; dividing by its gradient length estimates the
        // distance. For a circle of radius 10, a point 11 from the centre gives 0.21 / 0.22, about
        // 0.95 instead of 1. A point 1 from the centre would give -49.5, which the later clamp
        // limits to -10.
        double f = u * u + v * v - 1.0;
        double gx = 2.0 * u / rx, gy = 2.0 * v / ry;
        double g = std::sqrt(gx * gx + gy * gy);
        if (g < 1e-9) {
            return -static_cast<double>(std::min(rx, ry));
        }
        // First-order distance, kept from overshooting far from the edge.
        double d = f / g;
        return std::max(d, -static_cast<double>(std::min(rx, ry)));
    }
    double best = std::numeric_limits<double>::max();
    std::size_t n = points.size();
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        double ax = points[j].x, ay = points[j].y, bx = points[i].x, by = points[i].y;
        double dx = bx - ax, dy = by - ay;
        double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        double ex = x - (ax + t * dx), ey = y - (ay + t * dy);
        best = std::min(best, ex * ex + ey * ey);
        // The first test guarantees ay != by, so the short-circuit protects the division.
        if ((by > y) != (ay > y) && x < (ax - bx) * (y - by) / (ay - by) + bx) {
            inside = !inside;
        }
    }
    double d = std::sqrt(best);
    return inside ? -d : d;
}

}  // namespace levelgen
