// A rectangle collider; follows the object's rotation and scale.
#pragma once

#include "engine/world/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) {
        size_ = size;
        ShapeChanged();
    }

    bool OverlapPoint(Vector2 point) const override;
    Bounds GetBounds() const override;

protected:
    bool LocalShapeBox(Vector2& lo, Vector2& hi) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
