// Mouse-wheel zoom of the level camera: each frame with a wheel scroll above 0.001 in size, the
// pinch camera's zoom moves by sensitivity × scroll, and the pinch camera holds it within its
// limits. The counted zoom gate of the camera does not stop the wheel. A negative sensitivity
// makes scrolling up zoom in.
#pragma once

#include "engine/base/TypeName.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/world/PinchZoomCamera.h"

namespace level {

class PinchWheelZoom : public engine::Behaviour {
    ENGINE_TYPE_NAME(PinchWheelZoom)
public:
    float wheelSensitivity = 0.1f;
    // The pinch camera on the same object when none is set.
    engine::Ref<engine::PinchZoomCamera> pinchCamera;

    float Zoom() const;
    void SetZoom(float zoom);

protected:
    void Update() override;

private:
    engine::PinchZoomCamera* Pinch() const;
};

}  // namespace level
