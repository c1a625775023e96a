/*
 * Turns the motion of a single finger into camera movement. Update gets the frame's fingers from
 * Gestures, adds the dragged distance to pending_, and moves the camera's transform by the share
 * of pending_ that damping_ allows. With no finger, or several, the last drag velocity feeds
 * pending_ instead while inertia_ lets it decay.
 */
#include "engine/world/DragCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/Camera.h"
#include "engine/world/Gestures.h"

namespace engine {
namespace {

constexpr float kStopSpeed = 1e-3f;

}  // namespace

Camera* DragCamera::TargetCamera() const {
    if (Camera* c = camera_.Get()) {
        return c;
    }
    return GetComponent<Camera>();
}

void DragCamera::OnDisable() {
    dragging_ = false;
    velocity_ = Vector3{};
    pending_ = Vector3{};
}

void DragCamera::Update() {
    Camera* camera = TargetCamera();
    if (camera == nullptr) {
        return;
    }
    float dt = Time::DeltaTime();
    std::vector<GestureFinger> fingers = Gestures::Fingers();
    if (fingers.size() == 1) {
        Vector3 screen{fingers[0].position.x, fingers[0].position.y, 0.0f};
        if (dragging_ && fingers[0].id == finger_) {
            // Both points are unprojected from the camera's present position, so its own earlier
            // movement cancels out.
            Vector3 move =
                (camera->ScreenToWorldPoint(lastScreen_) - camera->ScreenToWorldPoint(screen)) * sensitivity_;
            move.z = 0.0f;
            pending_ += move;
            velocity_ = dt > 0.0f ? move / dt : Vector3{};
        } else {
            // A new finger only sets the anchor; measuring from the previous finger's point would
            // make the camera jump.
            velocity_ = Vector3{};
        }
        dragging_ = true;
        finger_ = fingers[0].id;
        lastScreen_ = screen;
    } else {
        if (dragging_ && inertia_ <= 0.0f) {
            velocity_ = Vector3{};
        }
        dragging_ = false;
        if (velocity_.SqrMagnitude() > kStopSpeed * kStopSpeed && inertia_ > 0.0f) {
            pending_ += velocity_ * dt;
            velocity_ *= std::exp(-dt / inertia_);
        } else {
            velocity_ = Vector3{};
        }
    }
    Vector3 step = pending_;
    if (damping_ > 0.0f) {
        // With dt and damping_ both 0.1, this takes 1 - 1/e, about 63%, of pending_.
        step = pending_ * (1.0f - std::exp(-dt / damping_));
    }
    pending_ -= step;
    if (step.SqrMagnitude() > 0.0f) {
        Transform& t = camera->GetTransform();
        t.SetPosition(t.Position() + step);
    }
}

}  // namespace engine
