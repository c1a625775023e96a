/*
 * Tests points against a closed polygon and supplies its boxes. The containment test works in
 * local space, so the point is converted first, while GetBounds passes the local points on to be
 * turned into a world box.
 */
#include "engine/world/PolygonCollider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

bool PolygonCollider2D::OverlapPoint(Vector2 point) const {
    if (points_.size() < 3) {
        return false;
    }
    Vector2 p = ToLocal(point);
    bool inside = false;
    for (std::size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
        const Vector2& a = points_[i];
        const Vector2& b = points_[j];
        // The unequal comparisons skip horizontal edges, so the division never sees zero, and
        // count a shared vertex once. For a (0,0), b (4,4) and p (1,2), the edge crosses at x = 2,
        // right of p, so inside flips.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool PolygonCollider2D::LocalShapeBox(Vector2& lo, Vector2& hi) const {
    // Fewer than three points accept nothing: an empty box at the origin.
    lo = hi = Vector2{};
    for (std::size_t i = 0; i < points_.size() && points_.size() >= 3; ++i) {
        lo = i == 0 ? points_[i] : Vector2{std::min(lo.x, points_[i].x), std::min(lo.y, points_[i].y)};
        hi = i == 0 ? points_[i] : Vector2{std::max(hi.x, points_[i].x), std::max(hi.y, points_[i].y)};
    }
    return true;
}

Bounds PolygonCollider2D::GetBounds() const {
    // Without points the box has zero size and sits at the object's position.
    if (points_.empty()) {
        Vector3 p = GetTransform().Position();
        return Bounds(p, Vector3{});
    }
    return BoundsOfLocalPoints(points_.data(), points_.size());
}

}  // namespace engine
