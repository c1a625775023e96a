// Base of the 2D colliders. A collider lies in the x/y plane at its transform's z and takes
// part in the 2D physics queries while it is active and enabled. Shapes are given in the
// object's local space (offset, size, radius, points) and follow its transform.
#pragma once

#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Vector2.h"

namespace engine {

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) {
        offset_ = offset;
        ShapeChanged();
    }

    // Whether the world point (x, y) lies inside the shape; z is ignored.
    virtual bool OverlapPoint(Vector2 point) const = 0;
    // World-space box around the shape, flat in z.
    virtual Bounds GetBounds() const = 0;

    // Draw order of the object this collider belongs to, from its sprite renderer if it has one;
    // a higher layer, then a higher order, is on top.
    int SortingLayer() const;
    int SortingOrder() const;

    // The world box around every point OverlapPoint accepts, for the physics scene's broad phase;
    // false when no finite box holds them all.
    bool QueryBox(Vector2& lo, Vector2& hi) const;

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;

    // The local box of a shape tested through ToLocal (points ToLocal accepts lie inside it); false
    // for shapes whose world bounds are exact already.
    virtual bool LocalShapeBox(Vector2& lo, Vector2& hi) const {
        (void)lo;
        (void)hi;
        return false;
    }
    // Tells the physics scene that the shape changed; every shape setter calls it.
    void ShapeChanged();
    // A world point in the object's local x/y, and the world box of local shape points.
    Vector2 ToLocal(Vector2 worldPoint) const;
    Bounds BoundsOfLocalPoints(const Vector2* points, std::size_t count) const;

private:
    friend class Physics2D;
    static constexpr std::size_t NotRegistered = ~std::size_t{0};

    Vector2 offset_;
    std::size_t registrySlot_ = NotRegistered;  // place in the physics scene's list
};

}  // namespace engine
