// Base of the constraints that keep an orthographic camera's view in line, run once per frame
// in late update, after the gestures and tweens of the frame have moved the camera. A
// constraint knows a camera (may be left empty: the subclass then usually takes the main
// camera) and the level plane, and implements `ApplyConstraint`.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/world/Camera.h"
#include "engine/world/LevelPlane.h"

namespace engine {

class Camera;
class LevelPlane;

class OrthographicCameraConstraint : public Behaviour {
public:
    Camera* GetCamera() const { return camera_.Get(); }
    void SetCamera(Camera* camera) { camera_ = camera; }
    LevelPlane* Plane() const { return plane_.Get(); }
    void SetPlane(LevelPlane* plane) { plane_ = plane; }

protected:
    virtual void ApplyConstraint() = 0;
    void LateUpdate() final { ApplyConstraint(); }

private:
    Ref<Camera> camera_;
    Ref<LevelPlane> plane_;
};

}  // namespace engine
