/*
 * Point conversions meet in viewport space: screen points reach it through `PixelRect`, world
 * points through the camera's position, rotation and half the visible height. That half height is
 * fixed for an orthographic camera and grows with distance for a perspective one; the width
 * follows from the aspect. Enabled cameras sit in one shared list, which `Main` and `AllCameras`
 * read.
 */
#include "engine/world/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

std::vector<Camera*>& Registered() {
    static std::vector<Camera*> cameras;
    return cameras;
}

}  // namespace

// Removing it here as well leaves no dangling pointer in the list if the camera dies while still
// enabled.
Camera::~Camera() {
    std::erase(Registered(), this);
}

void Camera::OnEnable() {
    if (std::find(Registered().begin(), Registered().end(), this) == Registered().end()) {
        Registered().push_back(this);
    }
}

void Camera::OnDisable() {
    std::erase(Registered(), this);
}

Camera* Camera::Main() {
    for (Camera* camera : Registered()) {
        if (camera->GetGameObject().CompareTag(MainCameraTag)) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorting a copy leaves the shared list in enabling order, which `Main` and the order of ties
    // depend on.
    std::vector<Camera*> cameras = Registered();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth_ < b->depth_; });
    return cameras;
}

Rect Camera::PixelRect() const {
    auto w = static_cast<float>(Screen::Width());
    auto h = static_cast<float>(Screen::Height());
    return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

int Camera::PixelWidth() const {
    // At least one pixel, so `Aspect` never divides by zero for an empty viewport.
    return std::max(1, Mathf::RoundToInt(PixelRect().width));
}
int Camera::PixelHeight() const {
    return std::max(1, Mathf::RoundToInt(PixelRect().height));
}

float Camera::Aspect() const {
    if (aspect_ > 0.0f) {
        return aspect_;
    }
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    // Only position and rotation are undone, so the camera object's scale has no effect on the
    // view.
    Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    float halfHeight = orthographicSize_;
    if (!orthographic_) {
        // With a 60 degree field of view at distance 10, this is tan(30°) * 10, about 5.77.
        halfHeight = Mathf::Tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * local.z;
        // At the camera's own depth the perspective divide has no result, so the centre is
        // returned.
        if (Mathf::Abs(halfHeight) < 1e-12f) {
            return {0.5f, 0.5f, local.z};
        }
    }
    float halfWidth = halfHeight * Aspect();
    // With orthographic size 5 and aspect 2 the half width is 10, so a local x of 5 lands at 5 /
    // 20 + 0.5 = 0.75.
    return {local.x / (2.0f * halfWidth) + 0.5f, local.y / (2.0f * halfHeight) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = GetTransform();
    // The viewport z is the depth to unproject to; for a perspective camera, z of 0 gives the
    // camera's position whatever x and y are.
    float halfHeight =
        orthographic_ ? orthographicSize_ : Mathf::Tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * viewport.z;
    float halfWidth = halfHeight * Aspect();
    Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight,
                  viewport.z};
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = PixelRect();
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 origin = ViewportToWorldPoint(Vector3{viewport.x, viewport.y, near_});
    if (orthographic_) {
        return Ray(origin, GetTransform().Forward());
    }
    // Perspective rays fan out from the camera's position, so the direction runs from there
    // through the near-plane point. It needs a nonzero near distance to have a direction.
    return Ray(origin, origin - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
