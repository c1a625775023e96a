// The 2D physics scene: every active, enabled collider. Queries answer the topmost collider
// first: higher sorting layer, then higher sorting order, then nearer along the ray (for point
// queries, nearer to the viewer, i.e. the smaller z); ties go to the collider enabled first.
// Point queries go through a grid of the colliders' world boxes, kept until a collider moves,
// changes shape, joins or leaves, so a query touches only the colliders near the point.
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/world/Ray.h"

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector3 point;
    float distance = 0.0f;  // along the ray
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static Collider2D* OverlapPoint(Vector2 point);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // Hits of a 3D ray with the colliders' planes, topmost first; a ray parallel to the plane
    // or a hit farther than `distance` misses.
    static RaycastHit2D GetRayIntersection(const Ray& ray,
                                           float distance = std::numeric_limits<float>::infinity());
    static std::vector<RaycastHit2D> GetRayIntersectionAll(
        const Ray& ray, float distance = std::numeric_limits<float>::infinity());
    // Same as GetRayIntersectionAll into a caller-kept list (cleared first), for per-frame use.
    static void GetRayIntersectionNonAlloc(const Ray& ray, float distance, std::vector<RaycastHit2D>& out);

    static std::size_t ColliderCount();

private:
    friend class Collider2D;
    static void Register(Collider2D& collider);
    static void Unregister(Collider2D& collider);
    // A collider's shape (offset, size, radius, points) changed.
    static void ShapeChanged();
    static const std::vector<Collider2D*>& Colliders();
    // The colliders with the broad phase brought up to date.
    static const std::vector<Collider2D*>& Synced();
    // Calls `visit(index, collider)` for every collider that contains the point, in no order.
    template <class Visit>
    static void VisitCandidates(Vector2 point, Visit&& visit);
};

}  // namespace engine
