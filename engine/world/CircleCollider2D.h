// A circle collider: the tap target of hidden items. The radius is in local units and scales
// with the larger of the object's x and y world scales.
#pragma once

#include "engine/world/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius < 0.0f ? 0.0f : radius;
        ShapeChanged();
    }
    Vector2 WorldCenter() const;
    float WorldRadius() const;

    bool OverlapPoint(Vector2 point) const override;
    Bounds GetBounds() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
