/*
 * Intersects rays with the x/y plane of this object's transform and converts points between world
 * space and the plane's own coordinates.
 */
#include "engine/world/LevelPlane.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

bool LevelPlane::Raycast(const Ray& ray, Vector3& hit) const {
    const Transform& t = GetTransform();
    Vector3 normal = t.Forward();
    float denom = Vector3::Dot(normal, ray.direction);
    // A nearly parallel ray would divide by almost zero below; both false returns leave hit as it
    // was.
    if (std::fabs(denom) < 1e-8f) {
        return false;
    }
    float distance = Vector3::Dot(t.Position() - ray.origin, normal) / denom;
    if (distance < 0.0f) {
        return false;
    }
    hit = ray.GetPoint(distance);
    return true;
}

Vector3 LevelPlane::WorldToLocal(Vector3 world) const {
    return GetTransform().InverseTransformPoint(world);
}
Vector3 LevelPlane::LocalToWorld(Vector3 local) const {
    return GetTransform().TransformPoint(local);
}

}  // namespace engine
