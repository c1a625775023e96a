/*
 * The rectangle is half the size either way from the collider's local centre. Point tests bring
 * the point into local space with `ToLocal`, while the bounds take the four corners out to the
 * world.
 */
#include "engine/world/BoxCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 point) const {
    Vector2 local = ToLocal(point);
    // Absolute values make a negative size act like a positive one, and the edges count as inside.
    return std::fabs(local.x) <= std::fabs(size_.x) * 0.5f && std::fabs(local.y) <= std::fabs(size_.y) * 0.5f;
}

bool BoxCollider2D::LocalShapeBox(Vector2& lo, Vector2& hi) const {
    Vector2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    lo = Vector2{-h.x, -h.y};
    hi = h;
    return true;
}

Bounds BoxCollider2D::GetBounds() const {
    Vector2 h = size_ * 0.5f;
    const Vector2 corners[] = {{-h.x, -h.y}, {h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}};
    return BoundsOfLocalPoints(corners, 4);
}

}  // namespace engine
