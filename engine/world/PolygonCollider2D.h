// A closed polygon collider given by its local points in order (either winding); a point is
// inside by the even-odd rule.
#pragma once

#include <vector>

#include "engine/world/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    void SetPoints(std::vector<Vector2> points) {
        points_ = std::move(points);
        ShapeChanged();
    }

    bool OverlapPoint(Vector2 point) const override;
    Bounds GetBounds() const override;

protected:
    bool LocalShapeBox(Vector2& lo, Vector2& hi) const override;

private:
    std::vector<Vector2> points_;
};

}  // namespace engine
