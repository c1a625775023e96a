// One-finger drag of a camera (the camera on the same object unless another is set): the world
// point under the finger stays under it, times the sensitivity. With a damping above 0 the
// movement is eased in over that time constant (seconds); at 0 or below it is applied at once.
// After the finger lifts, the camera glides on with the release velocity, which decays with the
// inertia as its time constant (0: no glide). Disabling the component stops a running glide.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/world/Camera.h"

namespace engine {

class Camera;

class DragCamera : public Behaviour {
public:
    float Sensitivity() const { return sensitivity_; }
    void SetSensitivity(float value) { sensitivity_ = value; }
    float Damping() const { return damping_; }
    void SetDamping(float value) { damping_ = value; }
    float Inertia() const { return inertia_; }
    void SetInertia(float value) { inertia_ = value < 0.0f ? 0.0f : value; }

    bool IsDragging() const { return dragging_; }
    // World units per second of the glide; zero when none runs.
    Vector3 Velocity() const { return velocity_; }

    Camera* TargetCamera() const;
    void SetTargetCamera(Camera* camera) { camera_ = camera; }

protected:
    void OnDisable() override;
    void Update() override;

private:
    Ref<Camera> camera_;
    float sensitivity_ = 1.0f;
    float damping_ = 0.0f;
    float inertia_ = 0.0f;
    bool dragging_ = false;
    int finger_ = 0;
    Vector3 lastScreen_;
    Vector3 pending_;  // movement not yet applied because of damping
    Vector3 velocity_;
};

}  // namespace engine
