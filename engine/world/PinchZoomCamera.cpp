/*
 * Changes a camera's orthographic size as two fingers move apart or together. Update turns the
 * change of their distance into zoom_, the clamped target, and lets applied_ follow it at the pace
 * of damping_. Apply then writes applied_ to the camera in each Update, so a size set directly on
 * the camera does not last.
 */
#include "engine/world/PinchZoomCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/world/Camera.h"
#include "engine/world/Gestures.h"

namespace engine {

Camera* PinchZoomCamera::TargetCamera() const {
    if (Camera* c = camera_.Get()) {
        return c;
    }
    return GetComponent<Camera>();
}

void PinchZoomCamera::Awake() {
    if (Camera* c = TargetCamera()) {
        // Starting both values from the camera's own size avoids a jump at the first Update,
        // unless that size is outside the clamp range.
        zoom_ = applied_ = Mathf::Clamp(c->OrthographicSize(), clampMin_, clampMax_);
    }
}

void PinchZoomCamera::SetZoom(float zoom) {
    zoom_ = Mathf::Clamp(zoom, clampMin_, clampMax_);
    if (damping_ < 0.0f) {
        applied_ = zoom_;
        Apply();
    }
}

void PinchZoomCamera::SetClampMin(float value) {
    clampMin_ = value;
    // Brings the present target into the new range.
    SetZoom(zoom_);
}

void PinchZoomCamera::SetClampMax(float value) {
    clampMax_ = value;
    SetZoom(zoom_);
}

void PinchZoomCamera::OnDisable() {
    pinching_ = false;
}

void PinchZoomCamera::Update() {
    std::vector<GestureFinger> fingers = Gestures::Fingers();
    bool canPinch = requiredFingers_ >= 2 && requiredFingers_ < NoPinch &&
                    static_cast<int>(fingers.size()) >= requiredFingers_;
    if (canPinch) {
        float distance = Vector2::Distance(fingers[0].position, fingers[1].position);
        // Distances of different finger pairs are unrelated, so a new pair only records its
        // starting distance.
        bool sameFingers = pinching_ && fingers[0].id == fingerA_ && fingers[1].id == fingerB_;
        if (sameFingers && distance > 0.0f && lastDistance_ > 0.0f) {
            // Spreading from 100 to 200 pixels turns a zoom of 5 into 2.5.
            SetZoom(zoom_ * lastDistance_ / distance);
        }
        pinching_ = true;
        fingerA_ = fingers[0].id;
        fingerB_ = fingers[1].id;
        lastDistance_ = distance;
    } else {
        pinching_ = false;
    }
    if (damping_ <= 0.0f) {
        applied_ = zoom_;
    } else {
        float k = 1.0f - std::exp(-Time::DeltaTime() / damping_);
        applied_ += (zoom_ - applied_) * k;
    }
    Apply();
}

void PinchZoomCamera::Apply() {
    if (Camera* c = TargetCamera()) {
        c->SetOrthographicSize(applied_);
    }
}

}  // namespace engine
