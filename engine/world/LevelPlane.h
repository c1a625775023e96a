// The plane a level lies in, for the camera gestures and constraints: the x/y plane of this
// object's transform, with bounds in the plane's own coordinates and a switch per axis saying
// whether constraints clamp the view to them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/world/Ray.h"

namespace engine {

class LevelPlane : public Behaviour {
public:
    float MinX = -5.0f;
    float MaxX = 5.0f;
    float MinY = -5.0f;
    float MaxY = 5.0f;
    bool ClampX = true;
    bool ClampY = true;

    // Where the ray meets the plane (either side); false when it runs parallel or points away.
    bool Raycast(const Ray& ray, Vector3& hit) const;
    Vector3 WorldToLocal(Vector3 world) const;
    Vector3 LocalToWorld(Vector3 local) const;
};

}  // namespace engine
