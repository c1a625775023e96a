/*
 * The circle is tested and bounded in world space, with its centre and radius worked out from the
 * transform at each call, so moving or scaling the object needs no update here.
 */
#include "engine/world/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

Vector2 CircleCollider2D::WorldCenter() const {
    const Transform& t = GetTransform();
    // Most tap circles sit on their object's origin: skip the full matrix then.
    Vector3 c =
        Offset() == Vector2{} ? t.Position() : t.TransformPoint(Vector3{Offset().x, Offset().y, 0.0f});
    return {c.x, c.y};
}

float CircleCollider2D::WorldRadius() const {
    Vector3 s = GetTransform().LossyScale();
    // Absolute values keep the radius positive on mirrored objects: radius 0.5 at scale (-2, 1)
    // gives 1.
    return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 point) const {
    float r = WorldRadius();
    // Comparing squares avoids a square root; the rim counts as inside.
    return (point - WorldCenter()).SqrMagnitude() <= r * r;
}

Bounds CircleCollider2D::GetBounds() const {
    Vector2 c = WorldCenter();
    float r = WorldRadius();
    return Bounds(Vector3{c.x, c.y, GetTransform().Position().z}, Vector3{2.0f * r, 2.0f * r, 0.0f});
}

}  // namespace engine
