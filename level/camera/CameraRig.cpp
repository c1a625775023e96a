/*
 * Assembles the plane and the camera object in one pass, creating each component before those that
 * refer to it. The gesture components, the constraint and `CameraBehaviour` all sit on the
 * camera's object, and `CameraBehaviour` receives references to the others as the single point
 * through which they are driven.
 */
#include "level/camera/CameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/world/DragCamera.h"
#include "engine/world/LevelPlane.h"
#include "engine/world/PinchZoomCamera.h"
#include "level/camera/OrthoCameraConstraint.h"
#include "level/camera/PinchWheelZoom.h"

namespace level {

CameraBehaviour& CameraRig::Build(engine::Scene& scene) {
    auto& planeObject = engine::GameObject::Create(PlaneName, scene);
    auto& plane = planeObject.AddComponent<engine::LevelPlane>();
    plane.ClampX = true;
    plane.ClampY = true;

    auto& cameraObject = engine::GameObject::Create(CameraName, scene);
    // The tag marks this camera as the scene's main one, which is how `CameraModel` and
    // `CameraBorder` reach it.
    cameraObject.SetTag(engine::Camera::MainCameraTag);
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, CameraZ});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(InitialMaxZoom);

    auto& pinch = cameraObject.AddComponent<engine::PinchZoomCamera>();
    pinch.SetTargetCamera(&camera);
    // The limits are set before the zoom, so the starting zoom of 5.12 is held against 1 to 5.12
    // and not against the component's earlier limits. It equals the orthographic size given to the
    // camera above, so both start in agreement.
    pinch.SetClampMin(MinZoom);
    pinch.SetClampMax(InitialMaxZoom);
    pinch.SetZoom(InitialMaxZoom);

    auto& drag = cameraObject.AddComponent<engine::DragCamera>();
    drag.SetTargetCamera(&camera);

    auto& constraint = cameraObject.AddComponent<OrthoCameraConstraint>();
    constraint.SetPlane(&plane);

    auto& wheel = cameraObject.AddComponent<PinchWheelZoom>();
    wheel.wheelSensitivity = WheelSensitivity;
    wheel.pinchCamera = &pinch;

    // `CameraModel` finds this component by asking the main camera's object for it, so it must
    // stay on that object.
    auto& behaviour = cameraObject.AddComponent<CameraBehaviour>();
    behaviour.targetCamera = &camera;
    behaviour.constraints = &plane;
    behaviour.constraintsExt = &constraint;
    behaviour.pinchCamera = &pinch;
    behaviour.dragCamera = &drag;
    behaviour.zoomAnimationDuration = 0.3f;
    behaviour.moveAnimationDuration = 0.3f;
    behaviour.zoomInAnimationFactor = 0.1f;
    behaviour.zoomInAnimationDuration = 1.0f;
    behaviour.zoomInAnimationSound = ZoomSound;
    return behaviour;
}

}  // namespace level
