// Pinch zoom of an orthographic camera (the camera on the same object unless another is set).
// The zoom is the orthographic size: spreading two fingers zooms in (smaller size). Every write
// of the zoom is clamped to [ClampMin, ClampMax]. With a damping of 0 or more the camera's size
// eases towards the zoom (damping is the easing's time constant in seconds); a negative damping
// applies every change at once. A pinch starts only with the required number of fingers; 100
// means no pinch starts (the game's zoom gate).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/world/Camera.h"

namespace engine {

class Camera;

class PinchZoomCamera : public Behaviour {
public:
    static constexpr int NoPinch = 100;

    float Zoom() const { return zoom_; }
    void SetZoom(float zoom);
    float ClampMin() const { return clampMin_; }
    void SetClampMin(float value);
    float ClampMax() const { return clampMax_; }
    void SetClampMax(float value);
    float Damping() const { return damping_; }
    void SetDamping(float damping) { damping_ = damping; }
    int RequiredFingerCount() const { return requiredFingers_; }
    void SetRequiredFingerCount(int count) { requiredFingers_ = count; }
    // The camera's orthographic size as last applied.
    float AppliedZoom() const { return applied_; }
    bool IsPinching() const { return pinching_; }

    Camera* TargetCamera() const;
    void SetTargetCamera(Camera* camera) { camera_ = camera; }

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply();

    Ref<Camera> camera_;
    float zoom_ = 5.0f;
    float applied_ = 5.0f;
    float clampMin_ = 1.0f;
    float clampMax_ = 10.0f;
    float damping_ = -1.0f;
    int requiredFingers_ = 2;
    bool pinching_ = false;
    int fingerA_ = 0;
    int fingerB_ = 0;
    float lastDistance_ = 0.0f;
};

}  // namespace engine
