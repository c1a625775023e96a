/*
 * Colliders are registered with `Physics2D` while enabled and tell it when their shape changes.
 * The rest is geometry shared by the shapes: `ToLocal` brings a world point into the collider's
 * space, while `QueryBox` and `BoundsOfLocalPoints` take local corners out to the world. Sorting
 * values are read from a sprite renderer on the same object.
 */
#include "engine/world/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/Physics2D.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

Collider2D::~Collider2D() {
    // Covers a collider destroyed without being disabled first; otherwise this is a second call
    // for the same collider.
    Physics2D::Unregister(*this);
}
void Collider2D::OnEnable() {
    Physics2D::Register(*this);
}
void Collider2D::OnDisable() {
    Physics2D::Unregister(*this);
}

void Collider2D::ShapeChanged() {
    Physics2D::ShapeChanged();
}

int Collider2D::SortingLayer() const {
    const SpriteRenderer* r = GetComponent<SpriteRenderer>();
    return r != nullptr ? r->SortingLayer() : 0;
}

int Collider2D::SortingOrder() const {
    const SpriteRenderer* r = GetComponent<SpriteRenderer>();
    return r != nullptr ? r->SortingOrder() : 0;
}

Vector2 Collider2D::ToLocal(Vector2 point) const {
    // Rotation and scale are undone separately, which is exact for the unskewed placements of
    // 2D scenes and much cheaper than inverting the placement matrix.
    const Transform& t = GetTransform();
    Vector3 p = t.Position();
    Vector3 local = Quaternion::Inverse(t.Rotation()) * Vector3{point.x - p.x, point.y - p.y, 0.0f};
    Vector3 s = t.LossyScale();
    // A zero scale gives 0 instead of a division by zero. Otherwise, with the object at x 10,
    // scale 2 and offset 1, a point at 14 becomes 4 / 2 - 1 = 1.
    local.x = s.x != 0.0f ? local.x / s.x : 0.0f;
    local.y = s.y != 0.0f ? local.y / s.y : 0.0f;
    return Vector2{local.x, local.y} - offset_;
}

bool Collider2D::QueryBox(Vector2& lo, Vector2& hi) const {
    Vector2 a, b;
    if (!LocalShapeBox(a, b)) {
        Bounds bounds = GetBounds();
        lo = Vector2{bounds.Min().x, bounds.Min().y};
        hi = Vector2{bounds.Max().x, bounds.Max().y};
        return true;
    }
    // ToLocal maps a world offset d to ((R^-1 d).xy / scale) - offset, and (R^-1 d).xy is linear
    // in d.xy; inverting that map takes the local box's corners back to the world.
    const Transform& t = GetTransform();
    Vector3 s = t.LossyScale();
    if (s.x == 0.0f || s.y == 0.0f) {
        // The outputs are not written on this path, so callers must check the result before using
        // them.
        return false;
    }
    Quaternion inverse = Quaternion::Inverse(t.Rotation());
    Vector3 ex = inverse * Vector3{1.0f, 0.0f, 0.0f};
    Vector3 ey = inverse * Vector3{0.0f, 1.0f, 0.0f};
    // This is 1 for a turn about z alone and shrinks towards 0 as a tilt turns the shape edge-on,
    // where the map has no inverse.
    float det = ex.x * ey.y - ey.x * ex.y;
    if (det == 0.0f) {
        return false;
    }
    Vector3 p = t.Position();
    const Vector2 corners[] = {{a.x, a.y}, {b.x, a.y}, {a.x, b.y}, {b.x, b.y}};
    for (int i = 0; i < 4; ++i) {
        // Offset and scale are put back in the reverse of the order in which `ToLocal` removes
        // them.
        Vector2 v{s.x * (corners[i].x + offset_.x), s.y * (corners[i].y + offset_.y)};
        // Solves the 2x2 system for the world offset. For a quarter turn about z, ex is (0, -1),
        // ey is (1, 0) and det is 1, so v = (2, 1) gives the offset (-1, 2).
        Vector2 w{p.x + (ey.y * v.x - ey.x * v.y) / det, p.y + (ex.x * v.y - ex.y * v.x) / det};
        if (i == 0) {
            // The first corner seeds the box; starting from zero would stretch it to the world
            // origin.
            lo = hi = w;
        } else {
            lo = Vector2{std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = Vector2{std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
    }
    return true;
}

Bounds Collider2D::BoundsOfLocalPoints(const Vector2* points, std::size_t count) const {
    const Transform& t = GetTransform();
    Bounds b;
    for (std::size_t i = 0; i < count; ++i) {
        Vector3 w = t.TransformPoint(Vector3{points[i].x + offset_.x, points[i].y + offset_.y, 0.0f});
        // Keeps the bounds flat at the object's depth even when a tilt moves the corners along z.
        w.z = t.Position().z;
        if (i == 0) {
            b = Bounds(w, Vector3{});
        } else {
            b.Encapsulate(w);
        }
    }
    return b;
}

}  // namespace engine
