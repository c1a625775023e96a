#include "engine/world/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/world/Physics2D.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

Collider2D::~Collider2D() {
    Physics2D::Unregister(*this);
}
void Collider2D::OnEnable() {
    Physics2D::Register(*this);
}
void Collider2D::OnDisable() {
    Physics2D::Unregister(*this);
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
    local.x = s.x != 0.0f ? local.x / s.x : 0.0f;
    local.y = s.y != 0.0f ? local.y / s.y : 0.0f;
    return Vector2{local.x, local.y} - offset_;
}

Bounds Collider2D::BoundsOfLocalPoints(const Vector2* points, std::size_t count) const {
    const Transform& t = GetTransform();
    Bounds b;
    for (std::size_t i = 0; i < count; ++i) {
        Vector3 w = t.TransformPoint(Vector3{points[i].x + offset_.x, points[i].y + offset_.y, 0.0f});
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
