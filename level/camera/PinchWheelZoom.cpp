/*
 * Turns each frame's wheel scroll into a zoom step on a pinch camera, which remains the only
 * holder of the zoom value.
 */
#include "level/camera/PinchWheelZoom.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/world/Gestures.h"

namespace level {

// The fallback is looked up on each call and not stored, so `pinchCamera` stays unset. Without
// either camera, `Zoom` reads 0 and `SetZoom` does nothing.
engine::PinchZoomCamera* PinchWheelZoom::Pinch() const {
    if (engine::PinchZoomCamera* pinch = pinchCamera.Get()) {
        return pinch;
    }
    return GetComponent<engine::PinchZoomCamera>();
}

float PinchWheelZoom::Zoom() const {
    engine::PinchZoomCamera* pinch = Pinch();
    return pinch != nullptr ? pinch->Zoom() : 0.0f;
}

void PinchWheelZoom::SetZoom(float zoom) {
    if (engine::PinchZoomCamera* pinch = Pinch()) {
        pinch->SetZoom(zoom);
    }
}

void PinchWheelZoom::Update() {
    float delta = engine::Gestures::WheelDelta();
    if (std::fabs(delta) <= 0.001f) {
        return;
    }
    if (engine::PinchZoomCamera* pinch = Pinch()) {
        pinch->SetZoom(pinch->Zoom() + wheelSensitivity * delta);
    }
}

}  // namespace level
