/*
 * Finds where the centre of the view meets the level plane, clamps that point on each enabled axis
 * in the plane's local space, and moves the camera by the resulting shift. `AllowedCentres` gives
 * the permitted range for an axis and `ClampToRange` applies it. Nothing moves without a camera, a
 * plane or a hit on the plane.
 */
#include "level/camera/OrthoCameraConstraint.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/world/Camera.h"
#include "engine/world/LevelPlane.h"

namespace level {
namespace {

// The midpoint when the range is empty (the view is wider than what it may show).
float ClampToRange(float value, OrthoCameraConstraint::CentreRange range) {
    // Unequal paddings shift the midpoint. For a level from -5.12 to 5.12, a half view and zoom of
    // 6 and paddings of 0.1 and 0, the range is 0.28 to -0.88 and the result is -0.3.
    if (range.lo > range.hi) {
        return (range.lo + range.hi) * 0.5f;
    }
    return engine::Mathf::Clamp(value, range.lo, range.hi);
}

bool Approximately(engine::Vector3 a, engine::Vector3 b) {
    return engine::Mathf::Approximately(a.x, b.x) && engine::Mathf::Approximately(a.y, b.y) &&
           engine::Mathf::Approximately(a.z, b.z);
}

}  // namespace

OrthoCameraConstraint::CentreRange OrthoCameraConstraint::AllowedCentres(float min, float max, float halfView,
                                                                         float zoom, float padMin,
                                                                         float padMax) {
    // For a level from -5.12 to 5.12, a half view and zoom of 3 and paddings of 0.2 and 0.1, the
    // centre may lie from -2.72 to 2.42.
    return {min + halfView - zoom * padMin, max - halfView + zoom * padMax};
}

void OrthoCameraConstraint::ApplyConstraint() {
    engine::Camera* camera = GetCamera();
    if (camera == nullptr) {
        camera = engine::Camera::Main();
    }
    if (camera == nullptr) {
        if (!missingCameraLogged_) {
            missingCameraLogged_ = true;
            engine::Log::Error(MissingCameraError, Name());
        }
        return;
    }
    missingCameraLogged_ = false;
    engine::LevelPlane* plane = Plane();
    if (plane == nullptr) {
        return;
    }
    engine::Vector3 hit;
    if (!plane->Raycast(camera->ViewportPointToRay({0.5f, 0.5f, 0.0f}), hit)) {
        return;
    }
    float s = camera->OrthographicSize();
    float a = camera->Aspect();
    engine::Vector3 old = GetTransform().Position();
    engine::Vector3 local = plane->WorldToLocal(hit);

    float x = local.x;
    if (plane->ClampX) {
        // The orthographic size is half the view's height, so half its width is that times the
        // aspect. The paddings are scaled by the size on both axes, not by the half width.
        x = ClampToRange(local.x,
                         AllowedCentres(plane->MinX, plane->MaxX, s * a, s, paddings_.left, paddings_.right));
    }
    float y = local.y;
    if (plane->ClampY) {
        y = ClampToRange(local.y,
                         AllowedCentres(plane->MinY, plane->MaxY, s, s, paddings_.bottom, paddings_.top));
    }
    engine::Vector3 clamped{x, y, local.z};
    if ((clamped - local).SqrMagnitude() < 1e-10f) {
        return;
    }
    // Only the difference between the clamped and the original hit point is added, so the camera
    // keeps its distance from the plane.
    engine::Vector3 next = old - hit + plane->LocalToWorld(clamped);
    if (Approximately(next, old)) {
        return;
    }
    GetTransform().SetPosition(next);
}

}  // namespace level
